#pragma once

#include "platform/engine/Component.h"

// The start-up scene's controller. The splash's own animation decides when to ask for the
// banner and when to continue to the hub.
class SplashScreen : public Component {
public:
    void Update() override;
    void Continue();
    void showbanner();
    void init() {}
};
