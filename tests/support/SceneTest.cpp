#include "tests/support/SceneTest.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/services/Service.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

SceneTest::SceneTest(float frameTime) : h(frameTime) {
    Service<AdsService>::Install(&ads);
}

SceneTest::~SceneTest() {
    Service<AdsService>::Install(nullptr);
}

void SceneTest::StoreRecord(const std::function<void(GameData&)>& edit) {
    auto record = GameData::Create(false);
    record->LoadData();
    edit(*record);
    ASSERT_TRUE(record->SaveData());
}

GameData SceneTest::StoredRecord() {
    auto record = GameData::Create(false);
    record->LoadData();
    return *record;
}

Transform* SceneTest::FindAnywhere(std::string_view name, Transform* under) {
    if (!under) {
        for (Transform* root : World::Current().Roots()) {
            if (Transform* found = FindAnywhere(name, root)) return found;
        }
        return nullptr;
    }
    if (under->gameObject()->name() == name) return under;
    for (int i = 0; i < under->childCount(); ++i) {
        if (Transform* found = FindAnywhere(name, under->GetChild(i))) return found;
    }
    return nullptr;
}

bool SceneTest::Shown(std::string_view name) const {
    Transform* t = FindAnywhere(name);
    return t && t->gameObject()->activeInHierarchy();
}

Vector2 SceneTest::ScreenCentreOf(std::string_view name) const {
    Transform* t = FindAnywhere(name);
    EXPECT_NE(t, nullptr) << name;
    if (!t) return Vector2::zero();
    return t->gameObject()->GetComponent<RectTransform>()->ScreenRect().center();
}

std::string SceneTest::TextUnder(std::string_view panel, std::string_view label) const {
    Transform* root = FindAnywhere(panel);
    Transform* t = root ? FindAnywhere(label, root) : nullptr;
    Text* text = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<no " + std::string(label) + ">";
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
    h.backend.RunFrame();
    Release(at);
    h.backend.RunFrame();
}

bool SceneTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    const int frames = static_cast<int>(seconds / h.backend.frameTime()) + 1;
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        h.backend.RunFrame();
    }
    return condition();
}

int SceneTest::SoundsPlayed(std::string_view clip) const {
    int count = 0;
    for (const auto& played : h.audio.played()) count += played.clip == clip ? 1 : 0;
    return count;
}

int SceneTest::Vibrations() const {
    return static_cast<int>(h.android.CallsNamed("vibrate").size());
}
