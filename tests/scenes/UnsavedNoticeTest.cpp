#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/engine/Screen.h"
#include "platform/services/Ads.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Text.h"
#include "presentation/UnsavedNotice.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"

namespace {

// The notices on the screen now, as the player reads them.
std::vector<InterfaceLayout::Element> Notices() {
    std::vector<InterfaceLayout::Element> found;
    for (const InterfaceLayout::Element& e : InterfaceLayout::VisibleElements()) {
        if (e.path.find("UnsavedNotice") != std::string::npos) found.push_back(e);
    }
    return found;
}

// A save that fails tells the player once, in whichever scene it fails, in words that fit
// the screen and leave the banner's strip free; the notice goes by itself and never comes
// back in that run, however many saves fail after it.
TEST(UnsavedNoticeTest, AFailedSaveIsToldOnceOnScreenAndTheNoticeGoes) {
    Harness harness(1.0f / 60.0f);
    Screen::SetSize(405, 810);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    harness.engine.LoadScene(SceneIndex::kHub);
    harness.backend.RunFrames(3);
    EXPECT_TRUE(Notices().empty()) << "nothing failed yet";

    PreferencesStore::CloseMain();  // from now on no save can be made
    GameData::Create(true);
    GameData::Save();
    harness.backend.RunFrame();
    const std::vector<InterfaceLayout::Element> shown = Notices();
    ASSERT_EQ(shown.size(), 1u);
    const auto* text = shown[0].transform->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), GameData::kUnsavedNotice);
    EXPECT_TRUE(shown[0].fits);
    EXPECT_GE(shown[0].rect.yMin(), AdsService::BannerHeight(405, 810));
    EXPECT_LE(shown[0].rect.yMax(), 810.0f);
    EXPECT_GE(shown[0].rect.xMin(), 0.0f);
    EXPECT_LE(shown[0].rect.xMax(), 405.0f);

    harness.backend.RunSeconds(UnsavedNotice::kShowSeconds + 0.5f);
    EXPECT_TRUE(Notices().empty());
    GameData::Save();
    harness.engine.LoadScene(SceneIndex::kShop);
    harness.backend.RunFrames(3);
    GameData::Save();
    harness.backend.RunSeconds(1.0f);
    EXPECT_TRUE(Notices().empty()) << "told once a run";
}

}  // namespace
