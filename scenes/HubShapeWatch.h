#pragma once

#include "platform/engine/Component.h"

// The hub is laid out once, for the screen's shape when it is built. A screen that turns while
// the hub is open (a phone turned upright in a browser after a landscape game, a desktop window
// dragged from wide to tall) would keep the old layout squeezed into the new shape, so the hub
// builds itself again when the screen crosses between wide and tall.
class HubShapeWatch : public Component {
public:
    void Awake() override;
    void Update() override;

private:
    bool builtWide_ = false;
    bool reloading_ = false;
};
