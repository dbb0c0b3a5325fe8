/*
 * Pressed state is derived from the event system's current button, not stored here.
 */
#include "platform/ui/Button.h"

#include "platform/ui/EventSystem.h"

bool Button::isPressed() const {
    return interactable_ && isActiveAndEnabled() && EventSystem::pressedButton() == this;
}

void Button::Awake() {
    EventSystem::EnsureRunning();
}
