#include "scenes/HubScene.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/MainGameManager.h"
#include "core/Resize.h"
#include "core/SoundPlayerObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/MusicObject.h"
#include "scenes/CrossPromoPanel.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"

namespace {

const Color kHubSky = Color::FromHex(0xFFF3E0FFu);
const Color kFlagRed = Color::FromHex(0xC8102EFFu);

struct HubEntry {
    std::string buttonName;
    std::string caption;
    int scene;
    Color color;
};

// The cards' colours, in the hub's order of the games.
const Color kCardColors[] = {Color::FromHex(0x8D5524FFu), Color::FromHex(0xE76F51FFu),
                             Color::FromHex(0x457B9DFFu), Color::FromHex(0x6A4C93FFu)};

// One card per registered game, then the shop.
std::vector<HubEntry> HubEntries() {
    std::vector<HubEntry> entries;
    for (const GameEntry& game : RegisteredGames()) {
        const Color color = kCardColors[entries.size() % std::size(kCardColors)];
        entries.push_back({HubButtonName(game), game.caption, game.sceneIndex, color});
    }
    entries.push_back({"ShopButton", "Toko", SceneIndex::kShop, Color::FromHex(0x2A9D8FFFu)});
    return entries;
}

void BuildHubInterface(const Ref<MainGameManager>& hub) {
    Transform* canvas = BuildCanvas();
    canvas->gameObject()->AddComponent<Resize>();
    MakeImage("Background", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 720}}, kHubSky);
    MakeText("Title", canvas, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -60}, {320, 60}},
             "Lomba Tujuhbelasan", 28, kFlagRed);
    // The cards stand high enough to leave the foot of the screen to the promotion panel.
    float y = 190.0f;
    for (const HubEntry& entry : HubEntries()) {
        Button* button = MakeLabelledButton(entry.buttonName, canvas,
                                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {240, 60}},
                                            entry.color, entry.caption, 24);
        const int scene = entry.scene;
        button->onClick.AddPersistentListener([hub, scene] {
            if (hub) hub->LoadScene(scene);
        });
        y -= 76.0f;
    }
    BuildCrossPromoPanel(canvas);
}

}  // namespace

void BuildHubScene() {
    BuildSoundPlayerObject();
    BuildMusicObject();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = kHubSky;
    Ref<MainGameManager> hub = GameObject::Create("Hub")->AddComponent<MainGameManager>();
    BuildHubInterface(hub);
}
