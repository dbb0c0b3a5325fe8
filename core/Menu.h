#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

// A menu panel that puts a dark backdrop right behind itself while it is shown: the backdrop
// takes the menu's place among its siblings, so it covers everything drawn before the menu.
class Menu : public Component {
public:
    Template DarkBG;

    void OnEnable() override;
    void OnDisable() override;

private:
    void RemoveBackdrop();
    Ref<GameObject> darkBG;
};
