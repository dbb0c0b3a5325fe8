#include <algorithm>
#include <set>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/games/jarumbotol/JarumBotolTestScene.h"

namespace Tavoro::JarumBotol {
namespace {

// An opponent whose counting the test can read, and whose window it can open wide.
class ProbeAI : public AI {
public:
    float window() const { return TargetDropTime; }
    int skips() const { return SkipCount; }
    void OpenWindowWide() {
        TargetDropTime = 1.0f;
        TargetSkipCount = 1'000'000;
    }
};

class AITest : public JarumBotolSceneTest {
protected:
    void LoadProbes(int count) {
        Load(count, [](GameObject& lane) -> Character* { return lane.AddComponent<ProbeAI>(); });
    }
    std::vector<ProbeAI*> Probes() const { return FindObjectsOfType<ProbeAI>(); }
};

TEST_F(AITest, OpponentsDrawTheirNamesFromThePool) {
    LoadProbes(3);
    for (ProbeAI* opponent : Probes()) {
        const std::vector<std::string>& names = Level()->Names();
        EXPECT_NE(std::find(names.begin(), names.end(), opponent->Name), names.end())
            << opponent->Name;
        EXPECT_EQ(opponent->NameText->text(), opponent->Name);
    }
}

// With the window over the whole swing, only the frame at each turn lies outside it.
TEST_F(AITest, AWindowOverTheWholeSwingCountsEveryTurnAsANewPass) {
    LoadProbes(1);
    ProbeAI& opponent = *Probes().front();
    opponent.OpenWindowWide();
    StartMatch();
    int turns = 0;
    float last = opponent.MoveTime, direction = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        RunFrame();
        const float now = opponent.MoveTime;
        const float heading = now > last ? 1.0f : -1.0f;
        if (direction != 0.0f && heading != direction) ++turns;
        direction = heading;
        last = now;
    }
    EXPECT_GE(turns, 7);
    EXPECT_EQ(opponent.skips(), turns + 1) << "the first entry, then one per turn";
    EXPECT_FALSE(opponent.IsDropping());
}

// Each pass through the window is counted once, on the frame the swing enters it, however many
// frames it stays inside; the drops come on the 3rd or 4th pass, then on every 4th or 5th.
TEST_F(AITest, OpponentsDropOnTheirChosenPassAndDrawANewWindowEachTime) {
    LoadProbes(12);
    std::vector<ProbeAI*> probes = Probes();
    std::set<int> firstDrops, laterDrops;
    std::vector<float> windows;
    std::vector<int> drops(probes.size(), 0);
    std::vector<int> skipsBefore(probes.size(), 0);
    for (ProbeAI* p : probes) windows.push_back(p->window());
    StartMatch();
    for (int frame = 0; frame < 1400; ++frame) {
        for (std::size_t i = 0; i < probes.size(); ++i) skipsBefore[i] = probes[i]->skips();
        const std::vector<bool> wasDropping = [&] {
            std::vector<bool> d;
            for (ProbeAI* p : probes) d.push_back(p->IsDropping());
            return d;
        }();
        RunFrame();
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (wasDropping[i] || !probes[i]->IsDropping()) continue;
            (drops[i]++ == 0 ? firstDrops : laterDrops).insert(skipsBefore[i]);
            EXPECT_EQ(probes[i]->skips(), 1) << "the pass of the drop counts as the first";
            windows.push_back(probes[i]->window());
        }
    }
    EXPECT_EQ(firstDrops, (std::set<int>{2, 3}));
    EXPECT_EQ(laterDrops, (std::set<int>{4, 5}));
    const auto narrow = std::count(windows.begin(), windows.end(), 0.1f);
    EXPECT_GT(windows.size(), 100u);
    EXPECT_NEAR(static_cast<double>(narrow) / static_cast<double>(windows.size()), 0.4, 0.1);
    for (float w : windows) EXPECT_TRUE(w == 0.1f || (w >= 0.11f && w <= 1.0f)) << w;
}

TEST_F(AITest, OpponentsDropsSoundAndVibrateAtTheBottomAsThePlayersDo) {
    LoadProbes(3);
    StartMatch();
    int drops = 0;
    std::vector<bool> dropping(3, false);
    for (int frame = 0; frame < 600; ++frame) {
        RunFrame();
        const std::vector<ProbeAI*> probes = Probes();
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (probes[i]->IsDropping() && !dropping[i]) ++drops;
            dropping[i] = probes[i]->IsDropping();
        }
    }
    EXPECT_FALSE(Me()->IsDropping());
    EXPECT_EQ(Me()->Score, 0);
    const int bottoms = h.SoundsPlayed("BotolCorrect") + h.SoundsPlayed("BotolWrong");
    EXPECT_GE(drops, 6);
    // Each drop sounds when it reaches the bottom; at most one a lane is still on its way.
    EXPECT_LE(bottoms, drops);
    EXPECT_GE(bottoms, drops - 3);
    EXPECT_EQ(h.Vibrations(), bottoms);
    int hits = 0;
    for (ProbeAI* p : Probes()) hits += p->Score;
    EXPECT_LE(h.SoundsPlayed("BotolCorrect"), hits);
    EXPECT_GE(h.SoundsPlayed("BotolCorrect"), hits - 3);
}

}  // namespace
}  // namespace Tavoro::JarumBotol
