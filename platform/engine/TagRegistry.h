#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// The world's objects by tag, each tag's list in creation order, so a find by tag reads only the
// objects that carry it. A destroyed object stays in its list, skipped by every read, until the
// end of the frame compacts the lists before anything is freed.
class TagRegistry {
public:
    void Add(GameObject* object);
    // The object's tag changed from `from` to its current one.
    void Move(GameObject* object, std::string_view from);
    void Compact();

    // The first object with the tag that is live and active in the hierarchy, or nullptr.
    GameObject* First(std::string_view tag) const;
    // Replaces out with every such object, in creation order.
    void Collect(std::string_view tag, std::vector<GameObject*>& out) const;

private:
    std::map<std::string, std::vector<GameObject*>, std::less<>> lists_;
};
