#pragma once

#include <string>
#include <vector>

#include "platform/ui/Rect.h"

class Transform;

// What a player can press or read on the screen as it stands, walked from the interface tree,
// and where those things collide. A screen is laid out well when Problems is empty.
namespace InterfaceLayout {

struct Element {
    std::string path;  // "Canvas/SafeArea/TopBar/BackButton"
    Rect rect;         // on the screen, cut to the masks above it
    bool interactive;  // a button; otherwise a label with something to read
    const Transform* transform;
};

// Every live button and every visible label with text under the root canvases, in draw order.
// Anything a mask hides wholly is left out, and what it hides in part counts only where it
// shows.
std::vector<Element> VisibleElements();

// One line per collision: two buttons overlapping (a button inside another excepted), a label
// over a button it is not part of, or anything reaching off the screen or into the banner's
// strip along the bottom.
std::vector<std::string> Problems();

// The problems as one text, a line each, for a test's failure message.
std::string Describe(const std::vector<std::string>& problems);

}  // namespace InterfaceLayout
