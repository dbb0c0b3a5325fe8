#include "core/AutoplayBot.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

void AutoplayBot::Report(std::string line) {
    Log::Info(line);
    if (reports_.size() == kReportsKept) reports_.erase(reports_.begin());
    reports_.push_back(std::move(line));
}

bool TapButton(InputState& pointer, const std::string& name) {
    GameObject* button = World::Current().Find(name);
    auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    const Vector2 centre = rect->ScreenRect().center();
    pointer.QueuePress(centre);
    pointer.QueueRelease(centre);
    return true;
}
