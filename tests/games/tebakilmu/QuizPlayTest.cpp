/*
 * Plays single questions through taps on the loaded scene and checks the run of one answer: the
 * timer gives the points, the feedback colours and hides buttons, a coin flies for a right answer,
 * and then the next question appears. Other tests cover pausing, restarting, the switches in the
 * pause menu and the way home. The waits are chosen around three durations: ten seconds for the
 * timer, one and a half for the feedback and one for a coin's flight. Live data and the stored
 * record are checked separately, since a change has to reach both.
 */
#include <cmath>

#include "games/tebakilmu/scene/TebakIlmuInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/games/tebakilmu/QuizTestScene.h"

namespace Tavoro::TebakIlmu {
namespace {

struct PointsCase {
    float countdownTime;
    int points;
};

TEST(QuizPointsTest, ARightAnswerIsWorthFiftyTimesTheTimeLeftBetweenEightAndFifty) {
    // The product is cut down to a whole number and held at 8 or more: 0.99 gives 49.5 and so 49,
    // 0.17 gives 8.5 and so 8, and 0 gives 8.
    const PointsCase cases[] = {{1.0f, 50}, {0.99f, 49}, {0.6f, 30}, {0.5f, 25},
                                {0.17f, 8}, {0.16f, 8},  {0.0f, 8}};
    for (const PointsCase& c : cases) {
        EXPECT_EQ(QuizRules::PointsFor(c.countdownTime), c.points) << c.countdownTime;
    }
}

class QuizPlayTest : public QuizSceneTest {};

TEST_F(QuizPlayTest, TheFirstQuestionShowsItsCounterTextAndFourAnswers) {
    Load(NumberedBank(30));
    const Quiz& quiz = Manager().Rules().CurrentQuiz();
    EXPECT_EQ(TextUnder("InGameMenu", "QuestionCount"), " 1 / 20");
    EXPECT_EQ(TextUnder("InGameMenu", "QuestionText"), quiz.Question);
    EXPECT_EQ(LabelOf(0), quiz.CorrectAnswer);
    // Buttons 1 to 3 take the wrong answers in the record's order, so button i shows entry i - 1.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(LabelOf(i), quiz.WrongAnswers[i - 1]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(FaceShown(i));
        EXPECT_EQ(FaceColor(i), QuizColors::kAnswer);
    }
    EXPECT_FALSE(Shown("EndMenu"));
    // The first frame's tick has already taken its share of the ten seconds.
    EXPECT_NEAR(Manager().Rules().CountdownTime(), 1.0f - kFrameTime / 10.0f, 1e-5f);
}

TEST_F(QuizPlayTest, TheCounterGivesOneDigitNumbersALeadingBlank) {
    Load(NumberedBank(30));
    std::vector<std::string> counters;
    while (Manager().Rules().ShowedQuizCount() <= QuizRules::kQuestionsPerQuiz) {
        // The text is read before the answer, so entry 0 belongs to question 1 and the change to
        // two digits falls between entries 8 and 9.
        counters.push_back(TextUnder("InGameMenu", "QuestionCount"));
        AnswerAndWait(false);
    }
    ASSERT_EQ(counters.size(), 20u);
    EXPECT_EQ(counters[0], " 1 / 20");
    EXPECT_EQ(counters[8], " 9 / 20");
    EXPECT_EQ(counters[9], "10 / 20");
    EXPECT_EQ(counters[19], "20 / 20");
}

TEST_F(QuizPlayTest, TheTimeBarRunsDownOverTenSecondsAndThenStays) {
    Load(NumberedBank(30));
    RunSeconds(5.0f);
    EXPECT_NEAR(Manager().Rules().CountdownTime(), 0.5f, 0.01f);
    EXPECT_NEAR(Manager().View.TimeBar->fillAmount(), Manager().Rules().CountdownTime(), 1e-6f);
    // Eleven seconds have now passed, one more than the timer has. Running out neither answers the
    // question nor moves on: the count stays at 1 and the quiz still waits for a press.
    RunSeconds(6.0f);
    EXPECT_EQ(Manager().Rules().CountdownTime(), 0.0f);
    EXPECT_EQ(Manager().View.TimeBar->fillAmount(), 0.0f);
    EXPECT_EQ(Manager().Rules().ShowedQuizCount(), 1);
    EXPECT_FALSE(Manager().Answering());
}

TEST_F(QuizPlayTest, AnAnswerAtOnceScoresFortyNineAndOneAfterTheBarRanOutScoresEight) {
    StoreRecord([](GameData& d) { d.TebakKataMainScore = 100; });
    Load(NumberedBank(30));
    // By the release that clicks, two frames of the ten seconds are gone: 0.996 of 50.
    AnswerAndWait(true);
    // 0.996 * 50 = 49.8 is cut down to 49, added to the stored 100.
    EXPECT_EQ(Data().TebakKataMainScore, 149);
    // The wait is longer than the full ten seconds, so the bar is at 0 and the answer earns the
    // minimum of 8: 149 + 8 = 157.
    RunSeconds(10.5f);
    AnswerAndWait(true);
    EXPECT_EQ(Data().TebakKataMainScore, 157);
    EXPECT_EQ(Manager().Rules().CorrectAnswerCount(), 2);
    EXPECT_EQ(StoredRecord().TebakKataMainScore, 157);
    EXPECT_EQ(StoredRecord().TebakKataBestScore, 157);
}

TEST_F(QuizPlayTest, AWrongAnswerScoresNothingStartsNoCoinAndStillMovesOn) {
    Load(NumberedBank(30));
    AnswerWrong();
    EXPECT_TRUE(Manager().CoinCollects().empty());
    EXPECT_EQ(SoundsPlayed("WrongAnswer"), 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_EQ(TextUnder("AnswerStatusPanel", "StatusText"), "SALAH");
    // Just over the feedback's one and a half seconds, so the second question is already up.
    RunSeconds(1.6f);
    EXPECT_EQ(Data().TebakKataMainScore, 0);
    EXPECT_EQ(Manager().Rules().CorrectAnswerCount(), 0);
    EXPECT_EQ(TextUnder("InGameMenu", "QuestionCount"), " 2 / 20");
    EXPECT_EQ(Data().CoinCount, 0);
}

TEST_F(QuizPlayTest, TheFeedbackLastsOneAndAHalfSecondsAndIgnoresFurtherPresses) {
    Load(NumberedBank(30));
    const std::string first = Manager().Rules().CurrentQuiz().Question;
    AnswerRight();
    const int score = Data().TebakKataMainScore;
    // The four taps cover the right button as well as the wrong ones, so neither a second score
    // nor a second sound may come from them.
    for (int i = 0; i < 4; ++i) TapButton(i);
    EXPECT_EQ(Data().TebakKataMainScore, score);
    EXPECT_EQ(SoundsPlayed("CorrectAnswer") + SoundsPlayed("WrongAnswer"), 1);
    // 0.18 s have passed since the click: the release frame and the taps' eight frames.
    RunSeconds(1.2f);
    EXPECT_EQ(Manager().Rules().CurrentQuiz().Question, first);
    // 0.18 + 1.2 = 1.38 s was still inside the feedback; another 0.2 s makes 1.58 s, just past its
    // end.
    RunSeconds(0.2f);
    EXPECT_NE(Manager().Rules().CurrentQuiz().Question, first);
    EXPECT_FALSE(Manager().Answering());
}

struct VisibilityCase {
    bool right;
    const char* status;
};

TEST_F(QuizPlayTest, OnlyThePressedAndTheRightButtonStayVisibleInTheirColours) {
    for (const VisibilityCase c : {VisibilityCase{true, "BENAR"}, VisibilityCase{false, "SALAH"}}) {
        // A fresh load for each case gives a new first question with the buttons back in their
        // normal state.
        Load(NumberedBank(30));
        const int pressed =
            ButtonShowing(c.right ? Manager().Rules().CurrentQuiz().CorrectAnswer
                                  : Manager().Rules().CurrentQuiz().WrongAnswers[1]);
        TapButton(pressed);
        for (int i = 0; i < 4; ++i) {
            // After a right answer, button 0 is itself the pressed one and stays alone; after a
            // wrong one, two buttons stay. The others have their image and text switched off while
            // their objects remain active.
            EXPECT_EQ(FaceShown(i), i == 0 || i == pressed) << i;
            EXPECT_TRUE(AnswerButton(i).gameObject()->activeSelf());
        }
        EXPECT_EQ(FaceColor(0), QuizColors::kRight);
        if (!c.right) {
            EXPECT_EQ(FaceColor(pressed), QuizColors::kWrong);
        }
        EXPECT_EQ(TextUnder("AnswerStatusPanel", "StatusText"), c.status);
        EXPECT_EQ(FindAnywhere("AnswerStatusPanel")->gameObject()->GetComponent<Image>()->color(),
                  c.right ? QuizColors::kRight : QuizColors::kWrong);
        // The next question has to bring back the faces that the feedback hid.
        RunSeconds(1.6f);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(FaceShown(i));
    }
}

TEST_F(QuizPlayTest, TheStatusPanelPopsUpOnlyWhileTheAnswerIsJudged) {
    Load(NumberedBank(30));
    Transform* panel = FindAnywhere("AnswerStatusPanel");
    EXPECT_EQ(panel->localScale().x, 0.0f);
    AnswerRight();
    // The panel is hidden by a scale of 0 and not by being inactive. It has to be at full size
    // within 0.3 s and back at 0 by 1.6 s, after the feedback.
    RunSeconds(0.3f);
    EXPECT_EQ(panel->localScale().x, 1.0f);
    RunSeconds(1.3f);
    EXPECT_EQ(panel->localScale().x, 0.0f);
}

TEST_F(QuizPlayTest, AnswersAreJudgedByTheirTextsSoAWrongOneEqualToTheRightOneCountsAsRight) {
    Load({Quiz{"Soal", "Sama", {"Sama", "Lain b", "Lain c"}}});
    // The button is chosen by index because ButtonShowing would find the same text on button 0
    // first.
    TapButton(1);
    EXPECT_EQ(Manager().Rules().CorrectAnswerCount(), 1);
    EXPECT_EQ(TextUnder("AnswerStatusPanel", "StatusText"), "BENAR");
    EXPECT_EQ(Data().TebakKataMainScore, 49);
}

TEST_F(QuizPlayTest, TheScoreKeepsGrowingAcrossRestarts) {
    StoreRecord([](GameData& d) {
        d.TebakKataMainScore = 500;
        d.TebakKataBestScore = 520;
    });
    Load(NumberedBank(30));
    // Answers given after the bar ran out are worth 8 each.
    const auto answerLate = [&] {
        // The wait comes before each answer, since a new question fills the bar again and would
        // otherwise earn more than 8.
        RunSeconds(10.5f);
        AnswerAndWait(true);
    };
    answerLate();
    EXPECT_EQ(Data().TebakKataMainScore, 508);
    // 508 is below the stored best of 520, so the best score must stay as it was.
    EXPECT_EQ(StoredRecord().TebakKataBestScore, 520);
    // A restart clears the counts of the quiz and draws its first question, hence one drawn index,
    // but leaves the running score alone.
    Manager().Restart();
    EXPECT_EQ(Manager().Rules().ShowedQuizCount(), 1);
    EXPECT_EQ(Manager().Rules().CorrectAnswerCount(), 0);
    EXPECT_EQ(Manager().Rules().ShowdQuestionIdx().size(), 1u);
    for (int i = 0; i < 4; ++i) answerLate();
    // Four late answers add 4 * 8 = 32 to 508. The total of 540 passes 520, so the best score now
    // follows it.
    EXPECT_EQ(Data().TebakKataMainScore, 540);
    EXPECT_EQ(StoredRecord().TebakKataBestScore, 540);
    EXPECT_EQ(StoredRecord().TebakKataMainScore, 540);
}

TEST_F(QuizPlayTest, APauseStopsTheTimerButNeitherTheFeedbackNorTheCoins) {
    StoreRecord([](GameData& d) { d.CoinCount = 10; });
    Load(NumberedBank(30));
    RunSeconds(1.0f);
    AnswerRight();
    // The feedback is still running here, so this is the question just answered and not the next
    // one.
    const std::string first = Manager().Rules().CurrentQuiz().Question;
    Tap("PauseButton");
    EXPECT_TRUE(Manager().Paused());
    EXPECT_TRUE(Shown("PauseMenu"));
    RunSeconds(1.5f);
    EXPECT_NE(Manager().Rules().CurrentQuiz().Question, first);
    // The coin was in the air when the pause began and still lands, adding two.
    EXPECT_EQ(Data().CoinCount, 12);
    EXPECT_EQ(TextUnder("CoinIcon", "CoinLabel"), "12");
    // Taken from the new question that came up during the pause: its countdown has to stand still
    // until Resume.
    const float frozen = Manager().Rules().CountdownTime();
    RunSeconds(2.0f);
    EXPECT_EQ(Manager().Rules().CountdownTime(), frozen);
    Tap("ResumeButton");
    EXPECT_FALSE(Manager().Paused());
    EXPECT_FALSE(Shown("PauseMenu"));
    RunSeconds(1.0f);
    EXPECT_LT(Manager().Rules().CountdownTime(), frozen);
}

TEST_F(QuizPlayTest, ARightAnswerSendsACoinFromTheButtonThatLandsAsTwoCoinsOneSecondLater) {
    StoreRecord([](GameData& d) { d.CoinCount = 5; });
    Load(NumberedBank(30));
    const int right = ButtonShowing(Manager().Rules().CurrentQuiz().CorrectAnswer);
    // Read before the tap, because the feedback and the next question may change the button. The
    // coin starts from the button's first child, not from the button itself.
    const Vector3 from = AnswerButton(right).transform()->GetChild(0)->position();
    AnswerRight();
    ASSERT_EQ(Manager().CoinCollects().size(), 1u);
    const ItemCollectUI& flight = Manager().CoinCollects()[0];
    EXPECT_EQ(flight.StartPosition, from);
    EXPECT_EQ(flight.TargetFollowTransform.Get(), Manager().View.CoinIcon->transform());
    EXPECT_EQ(TextUnder("CoinIcon", "CoinLabel"), "5");
    RunSeconds(0.5f);
    ASSERT_EQ(Manager().CoinCollects().size(), 1u);
    // Half way through its one-second flight the coin is about half transparent. The list is
    // indexed again here, so the earlier reference is not relied on after frames have run.
    EXPECT_NEAR(Manager().CoinCollects()[0].Item->GetComponent<Image>()->color().a, 0.5f, 0.1f);
    // The total is now 1.05 s, just past the landing: the flight is off the list, its object is
    // gone and the coins are paid.
    RunSeconds(0.55f);
    EXPECT_TRUE(Manager().CoinCollects().empty());
    EXPECT_EQ(FindAnywhere("CoinCollect"), nullptr);
    EXPECT_EQ(Data().CoinCount, 7);
    EXPECT_EQ(StoredRecord().CoinCount, 7);
    EXPECT_EQ(TextUnder("CoinIcon", "CoinLabel"), "7");
    EXPECT_EQ(Manager().Rules().CollectedCoinCount(), 1);
}

TEST_F(QuizPlayTest, ASoundAndAVibrationMarkEachAnswerUnlessSwitchedOff) {
    // Only vibration is switched off, so the two sounds still have to play.
    StoreRecord([](GameData& d) { d.UseVibrate = false; });
    Load(NumberedBank(30));
    AnswerAndWait(true);
    AnswerAndWait(false);
    EXPECT_EQ(SoundsPlayed("CorrectAnswer"), 1);
    EXPECT_EQ(SoundsPlayed("WrongAnswer"), 1);
    EXPECT_EQ(Vibrations(), 0);
}

TEST_F(QuizPlayTest, ThePauseMenuSwitchesFlipSoundAndVibrationAndSaveThem) {
    Load(NumberedBank(30));
    Tap("PauseButton");
    for (const char* name : {"SoundToggle", "VibrateToggle"}) {
        // Child 0 is the picture for on and child 1 the one for off; exactly one of them is active
        // at a time.
        EXPECT_TRUE(FindAnywhere(name)->GetChild(0)->gameObject()->activeSelf()) << name;
        EXPECT_FALSE(FindAnywhere(name)->GetChild(1)->gameObject()->activeSelf()) << name;
    }
    Tap("SoundToggle");
    Tap("VibrateToggle");
    EXPECT_FALSE(Data().UseSound);
    EXPECT_FALSE(Data().UseVibrate);
    EXPECT_FALSE(StoredRecord().UseSound);
    EXPECT_FALSE(StoredRecord().UseVibrate);
    for (const char* name : {"SoundToggle", "VibrateToggle"}) {
        Transform* toggle = FindAnywhere(name);
        EXPECT_FALSE(toggle->GetChild(0)->gameObject()->activeSelf()) << name;
        EXPECT_TRUE(toggle->GetChild(1)->gameObject()->activeSelf()) << name;
    }
    // A second tap has to switch back, which shows that the button toggles and does not just turn
    // off.
    Tap("SoundToggle");
    EXPECT_TRUE(StoredRecord().UseSound);
    EXPECT_TRUE(FindAnywhere("SoundToggle")->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(QuizPlayTest, TheHomeButtonOfThePauseMenuGoesToTheHub) {
    Load(NumberedBank(30));
    Tap("PauseButton");
    Tap("PauseHomeButton");
    h.backend.RunFrame();
    // Index 1 is the Hub in the scene list that Load sets up.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
