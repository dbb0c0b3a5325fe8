/*
 * Passes a test's pointer actions to the headless backend and keeps the fake ads installed while
 * the fixture lives. The last position stays in pointer, so Tap can end a hold where it was.
 */
#include "tests/support/SceneTest.h"

#include "platform/engine/Input.h"
#include "platform/engine/Service.h"

SceneTest::SceneTest(float frameTime) : h(frameTime) {
    Service<AdsService>::Install(&ads);
}

SceneTest::~SceneTest() {
    Service<AdsService>::Install(nullptr);
}

void SceneTest::Press(Vector2 at) {
    pointer = at;
    h.backend.Press(at);
}

void SceneTest::Move(Vector2 to) {
    pointer = to;
    h.backend.Move(to);
}

void SceneTest::Release(Vector2 at) {
    pointer = at;
    h.backend.Release(at);
}

void SceneTest::Tap(std::string_view element) {
    if (Input::PointerHeld()) {
        Release(pointer);
        h.backend.RunFrame();
    }
    const Vector2 at = ScreenCentreOf(element);
    Press(at);
    // Press and release each get a frame of their own.
    h.backend.RunFrame();
    Release(at);
    h.backend.RunFrame();
}
