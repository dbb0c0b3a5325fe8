#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/ClickEvent.h"

// Takes clicks. A press goes to the first live button at or above the topmost graphic under
// the pointer that takes pointer hits, so a button needs such a graphic on its object or below
// it; a release over that same button clicks it. A button that is not interactable still takes
// the press, so nothing beneath it does, but it is never pressed and never clicks.
class Button : public Component {
public:
    ClickEvent onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // The pointer went down on this button and is still held; for the pressed look.
    bool isPressed() const;

    void Awake() override;

private:
    bool interactable_ = true;
};
