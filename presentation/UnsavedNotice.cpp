#include "presentation/UnsavedNotice.h"

#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "presentation/InterfaceBuilder.h"

namespace {

constexpr int kFontSize = 14;
// Below the coin counters and the red bars along the top of every screen.
const Placement kBand = Pinned({0.5f, 1.0f}, {0.0f, -96.0f}, {340.0f, 52.0f});

}  // namespace

void UnsavedNotice::Update() {
    if (canvas_) {
        // Real time: a paused or slowed game still lets the notice go.
        shownFor_ += Time::unscaledDeltaTime();
        if (shownFor_ >= kShowSeconds) Destroy(canvas_.Get());
        return;
    }
    if (GameData::TakeUnsavedNotice()) Show();
}

void UnsavedNotice::Show() {
    Transform* canvas = BuildCanvas("UnsavedNotice");
    MakeHint("Notice", BuildSafeArea(canvas)->transform(), kBand, GameData::kUnsavedNotice,
             kFontSize);
    canvas_ = canvas->gameObject();
    shownFor_ = 0.0f;
}
