#include "platform/backend/web/PageShell.h"

#include <emscripten/emscripten.h>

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

EM_JS(void, PageShowTurnMessage, (int shown), {
    if (Module["showTurnMessage"]) Module["showTurnMessage"](shown != 0);
});

// Browsers without the activation record let the sound start and resume it at the first touch.
EM_JS(int, PagePlayerHasInteracted, (), {
    var activation = navigator.userActivation;
    return !activation || activation.hasBeenActive ? 1 : 0;
});
// clang-format on

}  // namespace

std::string PageShell::QueryString() {
    const std::unique_ptr<char, decltype(&std::free)> text(PageQueryString(), &std::free);
    return text ? std::string(text.get()) : std::string();
}

void PageShell::ShowTurnMessage(bool shown) {
    PageShowTurnMessage(shown ? 1 : 0);
}

bool PageShell::PlayerHasInteracted() {
    return PagePlayerHasInteracted() != 0;
}
