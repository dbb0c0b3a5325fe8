#include "scenes/StartupScene.h"

#include "core/SoundPlayerObject.h"
#include "core/SplashScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/TimedEvents.h"

namespace {

constexpr float kBannerAfter = 0.1f;
constexpr float kContinueAfter = 2.0f;
const Color kSplashRed = Color::FromHex(0xC8102EFFu);

void BuildSplashInterface() {
    Transform* canvas = BuildCanvas();
    MakeImage("Background", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 720}}, kSplashRed);
    MakeText("Title", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {320, 80}}, "tavoro", 48,
             Color::white());
    MakeText("Subtitle", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {320, 40}},
             "Lomba Tujuhbelasan", 20, Color::white());
}

}  // namespace

void BuildStartupScene() {
    BuildSoundPlayerObject();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = kSplashRed;
    BuildSplashInterface();
    GameObject* controller = GameObject::Create("Splash");
    Ref<SplashScreen> splash = controller->AddComponent<SplashScreen>();
    auto* timeline = controller->AddComponent<TimedEvents>();
    timeline->Events = {
        {kBannerAfter,
         [splash] {
             if (splash) splash->showbanner();
         }},
        {kContinueAfter,
         [splash] {
             if (splash) splash->Continue();
         }},
    };
}
