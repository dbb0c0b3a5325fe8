#pragma once

#include <string>
#include <vector>

#include "platform/ui/Rect.h"

class Graphic;
class Transform;

// What a player can press or read on the screen as it stands, walked from the interface tree,
// and where those things collide. A screen is laid out well when Problems is empty.
namespace InterfaceLayout {

struct Element {
    std::string path;  // "Canvas/SafeArea/TopBar/BackButton"
    Rect rect;         // on the screen, cut to the masks above it
    bool interactive;  // a button; otherwise a label with something to read
    const Transform* transform;
    // A label's text as the window draws it (font, size, line breaks and alignment), cut to
    // the masks above it; a button's is its rect.
    Rect ink;
    // Whether the drawn text stays inside its label's box.
    bool fits = true;
};

// Every live button and every visible label with text under the root canvases, in draw order.
// Anything a mask hides wholly is left out, and what it hides in part counts only where it
// shows; whatever lies under a backdrop over the whole screen that takes every press (a
// pause or end panel's) is out of the player's reach and left out too.
std::vector<Element> VisibleElements();

// One line per collision: two buttons overlapping (a button inside another excepted), a label
// over a button it is not part of, two labels whose drawn texts overlap, a text that does not
// fit its label's box, anything reaching off the screen or into the banner's strip along
// the bottom, or a text that does not stand out from what lies behind it (CheckContrast).
std::vector<std::string> Problems();

// The worst contrast of a label's text against what is drawn behind its ink (drawn: every
// graphic in draw order), over a world that may show any colour where nothing covers it; its
// outline, if it has one, counts as its backdrop.
float WorstContrast(const Element& label, const std::vector<const Graphic*>& drawn);
// One line for each label below 4.5:1 (3:1 at 24 units and more), with its figure.
void CheckContrast(const std::vector<Element>& elements, std::vector<std::string>& out);

// The problems as one text, a line each, for a test's failure message.
std::string Describe(const std::vector<std::string>& problems);

// The screens every scene must hold on, as the phone holds them upright: the narrow phone,
// the desktop window and a wide window. A landscape scene turns each of them.
struct ScreenSize {
    int width;
    int height;
};
inline constexpr ScreenSize kScreens[] = {{300, 900}, {405, 810}, {800, 500}};
std::string Name(const ScreenSize& size);

// A test failure naming the screen's state ("pause panel") and every problem, if it has any.
void ExpectClear(const std::string& state);

}  // namespace InterfaceLayout
