#include "scenes/StartupScene.h"

#include "core/SoundPlayer.h"
#include "core/SoundPlayerObject.h"
#include "core/SplashScreen.h"
#include "platform/audio/MusicSynth.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/TimedEvents.h"

namespace {

// The splash the game opens with stays long enough to be read. Coming back to it later (the
// shop's back button leads here) it only asks for the banner again and moves on.
struct SplashTimes {
    float banner;
    float next;
};
constexpr SplashTimes kFirstSplash{0.1f, 2.0f};
constexpr SplashTimes kReturningSplash{0.05f, 0.3f};
const Color kSplashRed = KitColours::kFlagRed;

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
    // The sound player lives from the first scene of the run to its end.
    const SplashTimes times = SoundPlayer::Main ? kReturningSplash : kFirstSplash;
    BuildSoundPlayerObject();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = kSplashRed;
    BuildSplashInterface();
    GameObject* controller = GameObject::Create("Splash");
    Ref<SplashScreen> splash = controller->AddComponent<SplashScreen>();
    auto* timeline = controller->AddComponent<TimedEvents>();
    timeline->Events = {
        {times.banner,
         [splash] {
             if (splash) splash->showbanner();
             // Made while the splash is read, so the hub opens without rendering it.
             MusicSynth::RenderAhead();
         }},
        {times.next,
         [splash] {
             if (splash) splash->Continue();
         }},
    };
}
