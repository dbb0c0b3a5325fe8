/*
 * Builds a hidden promotion card and, on an object of its own, the manager that drives it. The
 * built-in catalogue is read as text, kept on the manager and also parsed into its loaded data, so
 * both start from the same source. The card's press leads back to the manager through a checked
 * reference.
 */
#include "scenes/CrossPromoPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/ContentReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/InterfaceBuilder.h"
#include "services/CPManager.h"

namespace {

const Color kCard = Color::FromHex(0xFFFFFFFFu);
const Color kFrame = Color::FromHex(0x8D5524FFu);
const Color kName = Color::FromHex(0x3D2B1FFFu);
const Color kTag = Color::FromHex(0xC8102EFFu);

constexpr float kWidth = 212.0f;
constexpr float kHeight = kCrossPromoPanelHeight;
constexpr float kVideoWidth = 200.0f;
// At 200 wide, 16:9 gives 112.5, taken down to 112.
constexpr float kVideoHeight = 112.0f;  // the clips are 16:9

// The built-in catalogue's text; empty (and one log line) when it cannot be read.
std::string BuiltInCatalogue() {
    std::vector<std::string> problems;
    // An unreadable file gives no text here; its problems are logged below and the caller gets an
    // empty string, so the panel is still built.
    const std::optional<std::string> text =
        ReadContentBytes(ContentPath("promo/catalogue.json"), "promo/catalogue.json", problems);
    if (!text) LogRefusedContent("promo/catalogue.json", problems);
    return text.value_or("");
}

}  // namespace

void BuildCrossPromoPanel(Transform* room) {
    Button* panel = MakeButton("NativeAdsPanel", room,
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight}}, kFrame);
    // Four units smaller each way and centred, so two units of the button's colour show as a
    // border on every side.
    MakeImage("Card", panel->transform(),
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth - 4, kHeight - 4}}, kCard);
    // Hung 6 below the top edge, the video leaves 150 - 6 - 112 = 32 units under it; the name, 24
    // tall and 4 up, ends at 28.
    Image* video = MakeImage("Video", panel->transform(),
                             {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -6}, {kVideoWidth, kVideoHeight}},
                             Color::white());
    auto* player = video->gameObject()->AddComponent<VideoPlayer>();
    player->targetImage = video;
    MakeText("Tag", panel->transform(), {{0.0f, 0.0f}, {0.0f, 0.0f}, {10, 5}, {80, 22}},
             "Coba juga", 12, kTag, TextAnchor::MiddleLeft);
    Text* name =
        MakeText("GameName", panel->transform(), {{1.0f, 0.0f}, {1.0f, 0.0f}, {-8, 4}, {134, 24}},
                 "", 15, kName, TextAnchor::MiddleRight);
    panel->gameObject()->SetActive(false);

    // The manager stands apart from the panel, which it hides and shows.
    auto* manager = GameObject::Create("CrossPromotion")->AddComponent<CPManager>();
    manager->AdsVideoPlayer = player;
    manager->NativeAdsPanel = panel->gameObject();
    manager->AdsVideoGameName = name;
    manager->JsonData = BuiltInCatalogue();
    // The copy stored with the scene is the built-in one.
    if (auto stored = ReadAdsJsonData(manager->JsonData, "promo/catalogue.json").value)
        manager->LoadedData = std::move(*stored);
    manager->BuiltInVideos = ContentPath("promo/videos");
    const Ref<CPManager> target(manager);
    panel->onClick.AddPersistentListener([target] {
        if (target) target->TriggerClickAds();
    });
}
