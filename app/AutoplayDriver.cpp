/*
 * Chooses what to do by the active scene: in the chosen game's scene its bot plays, and on the hub
 * one tap opens that game.
 */
#include "app/AutoplayDriver.h"

#include "platform/engine/SceneManager.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"

namespace {

constexpr int kFramesBeforeTapping = 5;  // a person looks at the hub before choosing

}  // namespace

void AutoplayDriver::BeforeFrame() {
    const int scene = SceneManager::GetActiveScene().buildIndex;
    if (scene == game_.sceneIndex) {
        hubFrames_ = 0;
        if (!bot_) bot_ = game_.makeBot(pointer_);
        bot_->BeforeFrame();
        return;
    }
    // Testing for equality gives a single tap, on the fifth hub frame, until the game's scene
    // resets the count.
    if (scene == SceneIndex::kHub && ++hubFrames_ == kFramesBeforeTapping) {
        TapButton(pointer_, HubButtonName(game_));
    }
}

const std::vector<std::string>& AutoplayDriver::reports() const {
    static const std::vector<std::string> kNone;
    return bot_ ? bot_->reports() : kNone;
}
