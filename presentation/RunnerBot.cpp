/*
 * Picks one branch a frame: an end panel comes before the tutorial, the tutorial before play. The
 * report flag and wait count hold while an end panel shows and reset once it is gone.
 */
#include "presentation/RunnerBot.h"

#include "platform/engine/GameObject.h"
#include "presentation/RunnerLevelManager.h"

namespace {

constexpr int kFramesBeforeTapping = 5;  // a person looks at the panel before pressing

bool Active(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void RunnerBot::BeforeFrame() {
    RunnerLevelManager* level = Level();
    if (!level) return;
    if (Active(level->WinMenu) || Active(level->GameOverMenu)) {
        HandleEndPanel(Active(level->WinMenu));
        return;
    }
    endReported_ = false;
    panelWait_ = 0;
    if (Active(level->TutorialMenu)) {
        Release();
        TapButton("TutorialCloseButton");
        return;
    }
    Play();
}

void RunnerBot::HandleEndPanel(bool won) {
    Release();
    if (!endReported_) {
        won ? ++won_ : ++lost_;
        Report(LevelEndLine(won));
        endReported_ = true;
    }
    // Equality presses once per panel, on its fifth frame; the sixth and later only count.
    if (++panelWait_ == kFramesBeforeTapping) TapButton(won ? "NextLevelButton" : "RetryButton");
}
