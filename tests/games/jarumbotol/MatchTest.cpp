/*
 * Plays whole matches through the pointer and checks what each outcome leaves on the screen, in
 * the stored record and with the fake services. A match lasts its stored length; when the clock
 * runs out the hits are compared, and the end panel follows a second later. A win adds five
 * seconds to the stored length, up to 60, and reports the new length, while a loss leaves it
 * alone. Tests that need a certain record write it with StoreRecord before Load, so that the scene
 * starts from it.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/EventSystem.h"
#include "services/AdManager.h"
#include "tests/games/jarumbotol/JarumBotolTestScene.h"

namespace Tavoro::JarumBotol {
namespace {

using Report = FakeGameServices::Report;

class MatchTest : public JarumBotolSceneTest {
protected:
    // Both read the visible panel, so neither is true during the second between the judging and
    // the panel.
    bool Won() const { return Shown("WinMenu"); }
    bool Lost() const { return Shown("GameOverMenu"); }
};

TEST_F(MatchTest, TheOpponentsNamesAreTheEightyOneOfThePoolInOrder) {
    Load();
    const std::vector<std::string> expected = {
        "Ahmad",     "Kurniawan", "Ilham",   "Budi",    "Adi",      "Eko",       "Nurul",
        "Putra",     "Ni",        "Arif",    "Puspita", "Ari",      "Indra",     "Dyah",
        "Rizki",     "Maria",     "Ratih",   "Pratiwi", "Kartika",  "Wulandari", "Fajar",
        "Bayu",      "Lestari",   "Anita",   "Muhamad", "Kusuma",   "Rahmawati", "Fitria",
        "Retno",     "Kurnia",    "Novita",  "Aditya",  "Ria",      "Nugroho",   "Putu",
        "Handayani", "Rahayu",    "Yunita",  "Rina",    "Ade",      "Widya",     "Intan",
        "Diah",      "Agustina",  "Made",    "Abdul",   "Setiawan", "Rizky",     "Rini",
        "Wahyuni",   "Yulia",     "Maya",    "Puji",    "Utami",    "Amalia",    "Dina",
        "Devi",      "Citra",     "Arief",   "Munaroh", "Bagus",    "Hidayat",   "Hendra",
        "Eva",       "Endah",     "Raden",   "Novi",    "Irma",     "Astuti",    "Achmad",
        "Aulia",     "Surya",     "Amelia",  "Prima",   "Angga",    "Hadi",      "Diana",
        "Anggraini", "Wulan",     "Saputra", "Yuni"};
    EXPECT_EQ(Level()->Names(), expected);
}

// 82 equally likely draws fold onto 81 names: the last comes up twice as often.
TEST_F(MatchTest, TheNamePickFavoursTheLastName) {
    Load();
    Random::InitState(99);
    std::map<std::string, int> counts;
    // 82,000 draws over 82 equally likely values give about 1,000 for each name and 2,000 for the
    // last one. The tolerances are more than four standard deviations wide, and the fixed seed
    // makes the counts repeat.
    constexpr int kDraws = 82'000;
    for (int i = 0; i < kDraws; ++i) ++counts[Level()->GetRandomName()];
    // The size is checked before the lookup below, because operator[] on a map would add a missing
    // name.
    EXPECT_EQ(counts.size(), 81u);
    EXPECT_NEAR(counts["Yuni"], 2000, 200);
    for (const auto& [name, count] : counts) {
        if (name == "Yuni") continue;
        EXPECT_NEAR(count, 1000, 150) << name;
    }
}

TEST_F(MatchTest, TheSceneTurnsTheScreenToLandscape) {
    Load();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_GT(Screen::width(), Screen::height());
}

TEST_F(MatchTest, TheClockShowsWholeSecondsLeftFrom29DownTo0) {
    Load(0);
    StartMatch();
    // The tap starts the match, but the label is first written by the next frame of play, when 30
    // - 0.02 = 29.98 seconds are left and the fraction is cut off to show 29.
    EXPECT_EQ(Clock(), "");
    RunFrame();
    EXPECT_EQ(Clock(), "29");
    const auto secondsUntil = [this](const std::function<bool()>& condition) {
        int frames = 0;
        // The limit of 3,000 frames is a minute of play, longer than this match, and a condition
        // that already holds gives 0.
        for (; !condition() && frames < 3000; ++frames) RunFrame();
        return static_cast<float>(frames) * kFrameTime;
    };
    // From the first frame's 29.98 seconds left, 0 shows when less than one is left...
    EXPECT_NEAR(secondsUntil([&] { return Clock() == "0"; }), 28.98f, kFrameTime + 1e-3f);
    // ...and stays for that last second, until the frame that judges the match.
    EXPECT_NEAR(secondsUntil([&] { return !Level()->IsPlaying; }), 1.0f, kFrameTime + 1e-3f);
    EXPECT_EQ(Clock(), "0");
    ASSERT_TRUE(FinishMatch(1.5f));
    PlayAgain();
    EXPECT_EQ(Clock(), "0") << "Restart leaves the clock text to the first frame of play";
}

// Without opponents every match is a win.
TEST_F(MatchTest, AWinAsksForAnAdAtOnceThenWaitsASecondWithConfettiBeforeItsPanel) {
    // The best of 1 is there to be beaten by the two hits below, and the 77 coins to show that the
    // match leaves them alone.
    StoreRecord([](GameData& d) {
        d.JarumBotolBestScore = 1;
        d.CoinCount = 77;
    });
    Load(0);
    StartMatch();
    DropAt(0.0f);
    // A drop takes half a second down and half a second back, so after 1.1 seconds the nail is
    // swinging again and can be aimed.
    RunSeconds(1.1f);
    DropAt(0.0f);
    ASSERT_TRUE(RunUntil([&] { return Clock() == "0"; }, 31.0f));
    // The counter is read during the last second of play, so that a change can be put down to the
    // judging and not to anything earlier.
    const int adCounter = QelManager::AdManager::InterstitialCounter();
    ASSERT_TRUE(RunUntil([&] { return !Level()->IsPlaying; }, 1.0f));
    // The moment the clock has run out:
    EXPECT_NE(QelManager::AdManager::InterstitialCounter(), adCounter);
    EXPECT_FALSE(Won());
    EXPECT_FALSE(Shown("InGameMenu"));
    EXPECT_FALSE(Me()->IsPlaying);
    EXPECT_FALSE(Me()->Nail->gameObject()->activeSelf());
    EXPECT_FALSE(Me()->GetComponent<LineRenderer>()->enabled());
    EXPECT_TRUE(Level()->FinishConvettiFX->isPlaying());
    // The longer length, 30 + 5, is stored and reported at the judging, before the panel appears.
    EXPECT_EQ(StoredRecord().JarumBotolDuration, 35.0f);
    EXPECT_EQ(h.gameServices.Reports(), (std::vector<Report>{{35, "Paku Botol"}}));
    EXPECT_EQ(h.SoundsPlayed("Win"), 0);
    const double judged = Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 1.5f));
    // The wait is measured in game time and may be off by one frame, since the panel is only
    // looked for between frames.
    EXPECT_NEAR(Time::timeAsDouble() - judged, 1.0, kFrameTime + 1e-3);
    EXPECT_EQ(h.SoundsPlayed("Win"), 1);
    EXPECT_EQ(TextUnder("WinMenu", "ScoreLabel"), "2");
    EXPECT_EQ(TextUnder("WinMenu", "BestScoreLabel"), "2");
    const GameData stored = StoredRecord();
    EXPECT_EQ(stored.JarumBotolMainScore, 2);
    EXPECT_EQ(stored.JarumBotolBestScore, 2);
    EXPECT_EQ(stored.CoinCount, 77) << "a match pays no coins";
    // The longer match starts with the next one.
    PlayAgain();
    EXPECT_EQ(Me()->Score, 0);
    EXPECT_FALSE(Level()->FinishConvettiFX->isPlaying());
    RunFrame();
    // The stored 35 seconds less one frame are 34.98, shown as 34.
    EXPECT_EQ(Clock(), "34");
}

TEST_F(MatchTest, SixWinsFromAFreshRecordMakeAMinuteAndNoMore) {
    Load(0);
    // The stored length goes from 30 through 35, 40, 45, 50 and 55 to 60 in six wins. The seventh
    // match is there to show that it stays at 60 and is still reported.
    for (int match = 0; match < 7; ++match) {
        StartMatch();
        ASSERT_TRUE(FinishMatch()) << match;
        ASSERT_TRUE(Won());
        // StartMatch expects the opening screen, so each round but the last goes back to it.
        if (match < 6) Tap("ReplayButton");
    }
    std::vector<Report> expected;
    for (int seconds : {35, 40, 45, 50, 55, 60, 60}) expected.push_back({seconds, "Paku Botol"});
    EXPECT_EQ(h.gameServices.Reports(), expected);
    EXPECT_EQ(StoredRecord().JarumBotolDuration, 60.0f);
}

// An opponent ahead at the end makes a loss; a tie would still be the player's.
TEST_F(MatchTest, ALossKeepsTheLengthShowsNoScoreAndStillCountsTheHitsForTheBest) {
    StoreRecord([](GameData& d) {
        d.JarumBotolDuration = 45.0f;
        d.JarumBotolBestScore = 1;
    });
    Load(1);
    StartMatch();
    DropAt(0.0f);
    RunSeconds(1.1f);
    DropAt(0.0f);
    ASSERT_TRUE(RunUntil([&] { return Clock() == "0"; }, 46.0f));
    AI& opponent = *Opponents().front();
    // The opponent is stopped before its score is set, otherwise a drop in the last second could
    // still change the number being compared.
    opponent.IsPlaying = false;
    opponent.Score = Me()->Score + 1;
    const int adCounter = QelManager::AdManager::InterstitialCounter();
    ASSERT_TRUE(FinishMatch(2.0f));
    ASSERT_TRUE(Lost());
    EXPECT_NE(QelManager::AdManager::InterstitialCounter(), adCounter);
    // The loss panel shows 0 in spite of the two hits, yet those hits still raise the best from 1
    // to 2.
    EXPECT_EQ(TextUnder("GameOverMenu", "ScoreLabel"), "0");
    EXPECT_EQ(TextUnder("GameOverMenu", "BestScoreLabel"), "2");
    EXPECT_EQ(h.SoundsPlayed("Lose"), 1);
    EXPECT_TRUE(h.gameServices.Reports().empty());
    EXPECT_FALSE(Level()->FinishConvettiFX->isPlaying());
    const GameData stored = StoredRecord();
    EXPECT_EQ(stored.JarumBotolDuration, 45.0f);
    EXPECT_EQ(stored.JarumBotolMainScore, 0);
    EXPECT_EQ(stored.JarumBotolBestScore, 2);
}

TEST_F(MatchTest, EqualHitsAreAWinForThePlayer) {
    Load(3);
    StartMatch();
    DropAt(0.0f);
    ASSERT_TRUE(RunUntil([&] { return Clock() == "0"; }, 31.0f));
    // Stopped in the last second like this, no opponent can break the tie before the match is
    // judged.
    for (AI* opponent : Opponents()) {
        opponent->IsPlaying = false;
        opponent->Score = Me()->Score;
    }
    ASSERT_TRUE(FinishMatch(2.0f));
    EXPECT_TRUE(Won());
}

TEST_F(MatchTest, ASecondWinCallDuringTheWinSequenceDoesNothing) {
    Load(0);
    StartMatch();
    // Called directly, the win needs no wait for the clock. Both calls come in the same frame, and
    // the second must not add another five seconds or another report.
    Level()->SetWin();
    Level()->SetWin();
    EXPECT_EQ(h.gameServices.Reports().size(), 1u);
    EXPECT_EQ(Data().JarumBotolDuration, 35.0f);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 1.5f));
    EXPECT_EQ(h.SoundsPlayed("Win"), 1);
    // Once the sequence is over, another call runs it again.
    Level()->SetWin();
    EXPECT_EQ(Data().JarumBotolDuration, 40.0f);
    EXPECT_EQ(h.gameServices.Reports().size(), 2u);
}

TEST_F(MatchTest, AWonMatchWithoutADropShowsTheScoreLeftFromBefore) {
    StoreRecord([](GameData& d) {
        d.JarumBotolMainScore = 9;
        d.JarumBotolBestScore = 4;
    });
    Load(0);
    StartMatch();
    ASSERT_TRUE(FinishMatch());
    // With no drop in the match nothing replaces the stored 9, so the panel shows it, and it also
    // lifts the best from 4 to 9.
    EXPECT_EQ(TextUnder("WinMenu", "ScoreLabel"), "9");
    EXPECT_EQ(TextUnder("WinMenu", "BestScoreLabel"), "9");
}

TEST_F(MatchTest, ThePausedLanesFreezeWhileTheClockRunsOutAndTheNextMatchPlays) {
    Load(3);
    StartMatch();
    RunSeconds(1.0f);
    Tap("PauseButton");
    ASSERT_TRUE(Shown("PauseMenu"));
    std::vector<float> phases;
    // The phases are kept in the order of the search and compared by position below, so both
    // searches must list the lanes in the same order.
    for (Character* lane : FindObjectsOfType<Character>()) phases.push_back(lane->MoveTime);
    ASSERT_TRUE(FinishMatch(31.0f)) << "the clock runs on in a pause";
    std::size_t i = 0;
    for (Character* lane : FindObjectsOfType<Character>()) EXPECT_EQ(lane->MoveTime, phases[i++]);
    PlayAgain();
    EXPECT_FALSE(Shown("PauseMenu"));
    RunFrame();
    for (Character* lane : FindObjectsOfType<Character>()) {
        EXPECT_TRUE(lane->enabled()) << lane->Name;
    }
    // A lane can be enabled and still stand idle, so a change of phase over one frame is what
    // shows that it swings again.
    const float phase = Me()->MoveTime;
    RunFrame();
    EXPECT_NE(Me()->MoveTime, phase);
}

TEST_F(MatchTest, TheEndPanelsCoverTheScreenSoNoPressStartsAMatch) {
    Load(0);
    StartMatch();
    ASSERT_TRUE(FinishMatch());
    // The steps run from 0.05 to 0.95 both ways, a grid of a hundred points across the screen.
    for (float fx = 0.05f; fx < 1.0f; fx += 0.1f) {
        for (float fy = 0.05f; fy < 1.0f; fy += 0.1f) {
            const Vector2 p(fx * static_cast<float>(Screen::width()),
                            fy * static_cast<float>(Screen::height()));
            EXPECT_TRUE(EventSystem::IsPointerOverGameObject(p)) << p.x << ", " << p.y;
        }
    }
    // A real tap near a corner then confirms what the pointer query reported: the match stays
    // ended and the panel stays up.
    h.backend.Tap(Vector2(40.0f, 40.0f));
    EXPECT_FALSE(Me()->IsPlaying);
    EXPECT_TRUE(Won());
}

struct StoredLength {
    const char* what;
    float stored;
    float played;
    const char* line;  // the log line that says what was done with it, or null
};

// A length no match can have at all (below a second, above an hour) is refused by the record's
// loader, which keeps the default; one outside the game's own range is mended by the game.
TEST_F(MatchTest, AStoredMatchLengthOutsideHalfAMinuteToAMinuteIsMendedWithALogLine) {
    const char* mended = "is not between 30 and 60 seconds";
    const char* unreadable = "GameData: kept defaults for fields that could not be read";
    // A length the loader accepts is moved to the nearer limit: 10 becomes 30, and 3600, exactly
    // an hour, becomes 60. The loader refuses -5 and 1e9 and leaves the default of 30, which is in
    // range, so the game logs nothing about them.
    const StoredLength cases[] = {
        {"fresh", 30.0f, 30.0f, nullptr},     {"longest", 60.0f, 60.0f, nullptr},
        {"between", 45.0f, 45.0f, nullptr},   {"too short", 10.0f, 30.0f, mended},
        {"too long", 3600.0f, 60.0f, mended}, {"below zero", -5.0f, 30.0f, unreadable},
        {"huge", 1e9f, 30.0f, unreadable},
    };
    for (const StoredLength& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the record is stored and loaded, so that each case sees only its own log
        // lines.
        h.log.Clear();
        StoreRecord([&](GameData& d) {
            d.JarumBotolDuration = c.stored;
            // The coins show that refusing or mending the length leaves the other fields as they
            // were stored.
            d.CoinCount = 12;
        });
        Load(0);
        // This compares pointers, not text. It works because the table holds these same two
        // pointers, and null equals neither of them.
        EXPECT_EQ(h.log.Contains(mended), c.line == mended);
        EXPECT_EQ(h.log.Contains(unreadable), c.line == unreadable);
        EXPECT_EQ(Data().JarumBotolDuration, c.played);
        EXPECT_EQ(Data().CoinCount, 12);
        StartMatch();
        RunFrame();
        EXPECT_EQ(Clock(), std::to_string(static_cast<int>(c.played) - 1));
    }
}

// What no stored text can hold but a record in memory can: the clock would never run out.
TEST_F(MatchTest, AMatchLengthThatIsNoNumberPlaysHalfAMinute) {
    for (float length :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Load(0);
        h.log.Clear();
        Data().JarumBotolDuration = length;
        // The values are put into memory after loading, and Restart is what makes the game check
        // the length again.
        Level()->Restart();
        EXPECT_TRUE(h.log.Contains("is not between 30 and 60 seconds"));
        // Infinity goes back to 30 and is not cut to 60 as a finite length that is too long would
        // be.
        EXPECT_EQ(Data().JarumBotolDuration, 30.0f);
        StartMatch();
        ASSERT_TRUE(FinishMatch(31.0f));
        // The win adds its five seconds to the mended 30, so nothing of the bad value is left in
        // the record.
        EXPECT_EQ(Data().JarumBotolDuration, 35.0f);
    }
}

}  // namespace
}  // namespace Tavoro::JarumBotol
