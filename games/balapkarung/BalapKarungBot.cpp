#include "games/balapkarung/BalapKarungBot.h"

#include <string>

#include "games/balapkarung/BalapKarungRecord.h"
#include "games/balapkarung/LevelManager.h"
#include "games/balapkarung/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace Tavoro::BalapKarung {

namespace {

// The plan for the next hop is looked at again this often, in frames.
constexpr int kFramesPerPlan = 3;
// A race that gets no farther than this in this long is given up.
constexpr float kHeadway = 0.5f;
constexpr float kPatience = 20.0f;
constexpr float kSurveyBehind = 8.0f;
constexpr float kSurveyBeyond = 30.0f;

bool Active(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

const char* FinishOrder(const Player& racer) {
    if (!racer.MainAnim) return "finished";
    return racer.MainAnim->GetCurrentAnimatorStateInfo(0).IsName("Dance") ? "1st" : "2nd";
}

}  // namespace

RunnerLevelManager* BalapKarungBot::Level() const {
    return FindObjectOfType<LevelManager>();
}

void BalapKarungBot::Play() {
    LevelManager* level = FindObjectOfType<LevelManager>();
    const Player* racer = level ? level->MainPlayer.Get() : nullptr;
    if (!racer) return;
    if (!racer->IsPlaying) {
        if (Active(level->MainMenu)) StartRace(*racer);
        return;
    }
    Race(*level, *racer);
}

std::string BalapKarungBot::LevelEndLine(bool won) const {
    const LevelManager* level = FindObjectOfType<LevelManager>();
    const BalapKarungRecord record = BalapKarungRecord::Shared();
    const Player* racer = level->MainPlayer.Get();
    const std::string order = won && racer ? FinishOrder(*racer) : "gave up";
    return "balapkarung level " + std::to_string(record.LevelIdx()) + ": " +
           (won ? "won" : "lost") + ", " + order + ", " + std::to_string(level->CollectedCoin) +
           " coins, score " + std::to_string(record.MainScore()) + ", best " +
           std::to_string(record.BestScore());
}

void BalapKarungBot::StartRace(const Player& racer) {
    if (holding()) return;
    PressAt(OpenGround());
    anchorLean_ = HopPlanner::LeanOf(racer.transform()->up());
    planAge_ = kFramesPerPlan;
}

void BalapKarungBot::Race(LevelManager& level, const Player& racer) {
    if (MakesNoHeadway(racer)) {
        Release();
        TapButton("GiveUpButton");
        return;
    }
    if (!holding()) {
        StartRace(racer);
        return;
    }
    SurveyCourse(level, racer);
    if (++planAge_ >= kFramesPerPlan) {
        const auto* body = racer.GetComponent<Rigidbody>();
        plannedLean_ =
            planner_.ChooseLean(racer.transform()->position(),
                                body ? body->velocity() : Vector3::zero(), racer.CurrentRoadNormal);
        planAge_ = 0;
    }
    LeanTo(plannedLean_);
}

// Once per level: the road under the racer's lane, its gates and its coins.
void BalapKarungBot::SurveyCourse(LevelManager& level, const Player& racer) {
    if (surveyedLevel_ && surveyedLevel_ == level.CurrentLevel) return;
    surveyedLevel_ = level.CurrentLevel;
    const Vector3 p = racer.transform()->position();
    planner_.Survey(p.x, p.z - kSurveyBehind, racer.FinishPos + kSurveyBeyond);
}

// A drag of one screen width turns the lean by 480 degrees from where it was at the press;
// leftward leans forward.
void BalapKarungBot::LeanTo(float lean) {
    const float width = static_cast<float>(Screen::width());
    const float x = anchor().x + (anchorLean_ - lean) / Player::kLeanPerWidth * width;
    if (x < 0.0f || x > width) {
        // Out of room on the screen: lift the finger and press again from where the racer is.
        Release();
        return;
    }
    DragTo(Vector2(x, anchor().y));
}

// The watch starts with each racer: a race can also begin under the tap that pressed "Retry",
// and the racer before it may have stood still for the whole of the patience.
bool BalapKarungBot::MakesNoHeadway(const Player& racer) {
    const float z = racer.transform()->position().z;
    if (watchedRacer_.Get() != racer.gameObject()) {
        watchedRacer_ = racer.gameObject();
        farthestZ_ = z;
        secondsWithoutHeadway_ = 0.0f;
    }
    if (z > farthestZ_ + kHeadway) {
        farthestZ_ = z;
        secondsWithoutHeadway_ = 0.0f;
        return false;
    }
    secondsWithoutHeadway_ += Time::unscaledDeltaTime();
    return secondsWithoutHeadway_ > kPatience;
}

}  // namespace Tavoro::BalapKarung
