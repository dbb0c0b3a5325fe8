#include "presentation/UnsavedNotice.h"

#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/Toast.h"

namespace {

constexpr int kFontSize = 14;
constexpr float kFadeSeconds = 0.5f;
// Below the coin counters and the red bars along the top of every screen.
const Placement kBand = Pinned({0.5f, 1.0f}, {0.0f, -96.0f}, {340.0f, 52.0f});

}  // namespace

void UnsavedNotice::Update() {
    if (!shown_ && GameData::TakeUnsavedNotice()) Show();
}

void UnsavedNotice::Show() {
    shown_ = true;
    Transform* canvas = BuildCanvas("UnsavedNotice");
    Text* notice = MakeHint("Notice", BuildSafeArea(canvas)->transform(), kBand,
                            GameData::kUnsavedNotice, kFontSize);
    // The hint's band holds its label: the two fade together.
    auto* toast = notice->transform()->parent()->gameObject()->AddComponent<Toast>();
    toast->HoldSeconds = kShowSeconds - kFadeSeconds;
    toast->FadeSeconds = kFadeSeconds;
    toast->Show();
}
