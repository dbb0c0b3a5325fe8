#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;

namespace Tavoro::Bakiak {

class LevelManager;
class MainObstacle;
class Player;

// On the line: the number of its people, large, above its front and running with it. When
// the number changes it pops (grows and shrinks back in a moment) and the change floats up
// from it, green for people joining and red for people lost; with nobody left it is gone.
// Where a gate's number comes near it on screen the count fades out, so the two never read
// as one number ("7" over a gate's "2" is not "72"), and it comes back as they part.
class PeopleCounter : public Component {
public:
    Ref<Text> Label;
    int FontSize = 90;
    float PopTime = 0.3f;
    float PopGrowth = 0.6f;
    // Screen pixels between the count and a gate's number: fully shown from FadeFrom apart,
    // gone by FadeTo apart.
    float FadeFrom = 48.0f;
    float FadeTo = 6.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void Show(int people);
    void Pop();
    void KeepClearOfGateNumbers();
    // The least screen gap between the count and any gate's number, in pixels; below zero
    // when they overlap, and none when no gate's number is in view.
    std::optional<float> GapToNearestGateNumber();

    Ref<Player> Line;
    Ref<LevelManager> LManager;
    int Shown = -1;
    float SincePop = 1.0f;
    Color Ink;
    // Kept for its room, so a frame allocates nothing.
    std::vector<MainObstacle*> Gates;
};

}  // namespace Tavoro::Bakiak
