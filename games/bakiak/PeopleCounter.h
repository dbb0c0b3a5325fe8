#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;

namespace Tavoro::Bakiak {

class LevelManager;
class Player;

// On the line: the number of its people, large, above its front and running with it. When
// the number changes it pops (grows and shrinks back in a moment) and the change floats up
// from it, green for people joining and red for people lost; with nobody left it is gone.
class PeopleCounter : public Component {
public:
    Ref<Text> Label;
    int FontSize = 90;
    float PopTime = 0.3f;
    float PopGrowth = 0.6f;

    void Start() override;
    void LateUpdate() override;

private:
    void Show(int people);

    Ref<Player> Line;
    Ref<LevelManager> LManager;
    int Shown = -1;
    float SincePop = 1.0f;
};

}  // namespace Tavoro::Bakiak
