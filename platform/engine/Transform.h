#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

enum class Space { Self, World };

// Position, rotation and scale of a game object, and its place in the hierarchy. World values
// are derived from the parent chain; the world position and rotation are kept from one read to
// the next while nothing on the chain was written or moved in the hierarchy (ChangeCount stands
// still), so they are never stale.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The first direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // The product of the scales up the chain, ignoring the skew rotated parents can give.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 up() const;
    Vector3 forward() const;
    Vector3 right() const;
    // Turns the object so its forward points along direction.
    void SetForward(const Vector3& direction);
    void SetUp(const Vector3& direction);

    // Euler angles in degrees, about the object's own axes unless relativeTo is World.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    // Changes with every write to this transform or to one above it, and with a change of its
    // parent; lets observers such as physics bodies notice that game code moved an object.
    std::uint64_t ChangeCount() const { return parent_ ? ChainChangeCount() : changeStamp_; }

    // An observer watches a transform to learn, without looking at it, that it may have moved:
    // a write to a watched transform, or to one above it, and a change of parent of either,
    // raise WatchedMoves(). While that count stands still, no watched transform has moved. Each
    // Watch is ended by one Unwatch.
    void Watch() { AddWatches(1); }
    void Unwatch() { AddWatches(-1); }
    static std::uint64_t WatchedMoves() { return watchedMoves_; }

private:
    friend class GameObject;
    friend class WorldRunner;

    void DetachFromParent();
    void Touch();
    // A new change stamp without telling the watchers.
    void Restamp();
    std::uint64_t ChainChangeCount() const;
    // Adds to the watches counted on this transform and on every one above it.
    void AddWatches(int count);

    static inline std::uint64_t watchedMoves_ = 0;

    // A world value as last worked out from the parent chain, right while ChangeCount() is
    // still `change` (never a stamp, at first).
    template <class T>
    struct Derived {
        std::uint64_t change = static_cast<std::uint64_t>(-1);
        T value;
    };
    mutable Derived<Vector3> worldPosition_;
    mutable Derived<Quaternion> worldRotation_;

    // Where this subtree's components stood in the world's frame order when it was last laid
    // out (WorldRunner's): a subtree unchanged since, under the same parent, is copied from
    // there instead of walked again.
    struct OrderSpan {
        const Transform* parent = nullptr;  // the parent it was laid out under
        std::uint32_t offset = 0;           // from the start of that parent's span
        std::uint32_t count = 0;            // the frame order's entries of the whole subtree
        bool laidOut = false;
        // Its components or children, or those of something below it, changed since. Set up
        // the whole parent chain, so a subtree whose root is clear is clear throughout.
        bool changed = false;
    };
    OrderSpan orderSpan_;

    Transform* parent_ = nullptr;       // null for roots; a destroyed child is detached at once
    std::vector<Transform*> children_;  // owned by the world, kept in sibling order
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    std::uint64_t changeStamp_ = 0;  // when this transform itself was last written
    int watchesBelow_ = 0;           // the watches on this transform and on those below it
};
