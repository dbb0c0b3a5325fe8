/*
 * Answers a page script's question about one named element with JSON text. The script's function
 * copies the name into a static buffer, then calls the probe, which looks that name up in the
 * current world and leaves its answer in a second static for the script to parse. Every call
 * shares both statics, so the name must be written before the probe runs.
 */
#include "platform/backend/web/ElementProbe.h"

#include <emscripten.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/storage/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// In bytes, the closing zero included: a name longer than 127 bytes of UTF-8 is cut and looked up
// in its cut form.
constexpr int kNameCapacity = 128;
char gAskedName[kNameCapacity];
// Outlives the call, since the page reads the text through a bare pointer; the next probe
// overwrites it.
std::string gAnswer;

Json DescribeElement(const GameObject& element) {
    Json described = Json::object();
    if (const auto* rect = element.GetComponent<RectTransform>()) {
        const Rect screen = rect->ScreenRect();
        described["x"] = screen.x;
        described["y"] = screen.y;
        described["width"] = screen.width;
        described["height"] = screen.height;
    }
    if (const auto* label = element.GetComponentInChildren<Text>())
        described["text"] = label->text();
    return described;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* tavoro_probe_name() {
    return gAskedName;
}

EMSCRIPTEN_KEEPALIVE const char* tavoro_probe() {
    const Scene scene = SceneManager::GetActiveScene();
    Json answer = {{"scene", scene.buildIndex},
                   {"sceneName", scene.name},
                   {"screen", {{"width", Screen::width()}, {"height", Screen::height()}}}};
    const GameObject* element = World::Current().Find(gAskedName);
    answer["element"] = element ? DescribeElement(*element) : Json(nullptr);
    // With replace, a label holding broken UTF-8 gets substitute characters; the default handler
    // would throw here.
    gAnswer = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    return gAnswer.c_str();
}

}  // extern "C"

// The name goes through a buffer of the game's own, so the page needs none of emscripten's
// optional runtime calls to pass it a string.
EM_JS(void, InstallProbeFunction, (int capacity), {
    window.tavoroProbe = function(name) {
        stringToUTF8(String(name), _tavoro_probe_name(), capacity);
        return JSON.parse(UTF8ToString(_tavoro_probe()));
    };
});

void ElementProbe::Install() {
    InstallProbeFunction(kNameCapacity);
}
