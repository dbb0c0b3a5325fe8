#include <string>
#include <vector>

#include "games/balapkarung/BalapKarungBot.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"

namespace Tavoro::BalapKarung {
namespace {

// The shipped courses, played at the game's own frame rate.
class CourseTest : public BalapKarungSceneTest {
protected:
    CourseTest() : BalapKarungSceneTest(1.0f / 60.0f) {}
    void SetUp() override { Load(ShippedOrBuiltInLevels()); }

    int ShippedLevels() const {
        return static_cast<int>(Level()->StaticLevels.size() + Level()->RepeatableLevels.size());
    }

    // Races level number `level` holding one lean from the first touch, a drag of `drag` screen
    // widths to the left, and tells whether the racer got home before going this long without
    // getting any farther.
    bool HoldingOneLeanWins(int level, float drag) {
        Release(pointer);
        Data().BalapKarungLevelIdx = level;
        Level()->Restart(false);
        h.backend.RunFrame();
        const Vector2 from = StartRun();
        Move(from - Vector2(drag * static_cast<float>(Screen::width()), 0.0f));
        float farthest = 0.0f;
        double sinceHeadway = Time::timeAsDouble();
        RunUntil(
            [&] {
                const float z = Racer()->transform()->position().z;
                if (z > farthest + 0.5f) {
                    farthest = z;
                    sinceHeadway = Time::timeAsDouble();
                }
                return !Racer()->IsPlaying || Time::timeAsDouble() - sinceHeadway > kPatience;
            },
            600.0f);
        return !Racer()->IsPlaying &&
               Racer()->transform()->position().z > Racer()->FinishPos - 2.0f;
    }

    static constexpr double kPatience = 20.0;
};

// From a fresh install the bot races every shipped level in turn, wins each and never leaves the
// course.
TEST_F(CourseTest, TheBotWinsEveryShippedLevelAndNeverFalls) {
    BalapKarungBot bot(h.engine.input());
    const std::size_t levels = static_cast<std::size_t>(ShippedLevels());
    ASSERT_TRUE(RunUntil(
        [&] {
            bot.BeforeFrame();
            return bot.reports().size() >= levels;
        },
        levels * 150.0f));
    for (const std::string& report : bot.reports()) {
        EXPECT_NE(report.find(": won, "), std::string::npos) << report;
    }
    EXPECT_EQ(h.log.Count("fell off the road"), 0);
}

// The long flat hop of a racer held far forward (a drag of 60 pixels on a phone 405 wide) carries
// it home on the first two courses; from the third on, gates stand too tall for it and only a
// change of lean (a higher hop from the right spot) gets over them.
TEST_F(CourseTest, OneLeanHeldAllRaceLosesFromTheThirdLevelOn) {
    constexpr float kFarForward = 60.0f / 405.0f;
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(HoldingOneLeanWins(level, kFarForward), level < 3) << "level " << level;
    }
}

}  // namespace
}  // namespace Tavoro::BalapKarung
