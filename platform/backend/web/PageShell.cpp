/*
 * Carries questions from the game to the browser page through small JavaScript functions wrapped
 * as C++ calls, and turns their plain integers and C strings into C++ types. One call goes the
 * other way, handing the page a message to show.
 */
#include "platform/backend/web/PageShell.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include <cstdlib>
#include <memory>

namespace {

// clang-format off
EM_JS(char*, PageQueryString, (), {
    var query = window.location.search;
    if (query.charAt(0) == "?") query = query.substring(1);
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// The number indexes the array, so it must follow the order of Turn's values: 1 sends "landscape",
// 0 an empty string. A page without the hook shows nothing.
EM_JS(void, PageShowTurnMessage, (int turn), {
    if (Module["showTurnMessage"]) Module["showTurnMessage"](["", "landscape", "upright"][turn]);
});

EM_JS(int, PageIsPhone, (), {
    return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

// Browsers without the activation record let the sound start and resume it at the first touch.
EM_JS(int, PagePlayerHasInteracted, (), {
    var activation = navigator.userActivation;
    return !activation || activation.hasBeenActive ? 1 : 0;
});
// clang-format on

}  // namespace

// The script allocates its copy with _malloc, so free has to release it; "?a=1" comes back as
// "a=1".
std::string PageShell::QueryString() {
    const std::unique_ptr<char, decltype(&std::free)> text(PageQueryString(), &std::free);
    return text ? std::string(text.get()) : std::string();
}

void PageShell::ShowTurnMessage(Turn turn) {
    PageShowTurnMessage(static_cast<int>(turn));
}

PageShell::Size PageShell::CanvasPixels() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    // The element's size is in CSS pixels: 360 by 640 at a ratio of 2.5 gives 900 by 1600 device
    // pixels.
    const double ratio = emscripten_get_device_pixel_ratio();
    return {static_cast<int>(std::lround(width * ratio)),
            static_cast<int>(std::lround(height * ratio))};
}

bool PageShell::IsPhone() {
    return PageIsPhone() != 0;
}

bool PageShell::PlayerHasInteracted() {
    return PagePlayerHasInteracted() != 0;
}
