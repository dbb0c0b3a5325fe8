#pragma once

#include "core/AutoplayBot.h"
#include "platform/engine/Vector2.h"

namespace Tavoro::Bakiak {

class LevelManager;
class Player;

// Plays Bakiak the way a person would: it looks at the scene to decide, and acts through the
// pointer alone. It makes the first touch, drags the line toward waiting people and coins and
// away from counter obstacles it cannot afford, and presses the next-level and retry controls
// on the end panels. Each level end is written to the log as one line.
class BakiakBot : public AutoplayBot {
public:
    using AutoplayBot::AutoplayBot;

    void BeforeFrame() override;
    int levelsWon() const override { return won_; }
    int levelsLost() const override { return lost_; }

private:
    void HandleEndPanels(LevelManager& level);
    void ReportLevelEnd(LevelManager& level, bool won);
    void StartRun();
    void Steer(const Player& player);
    float ChooseLane(const Player& player) const;
    void PressAt(Vector2 point);
    void Release();

    bool holding_ = false;
    Vector2 position_;
    Vector2 anchorPointer_;
    float anchorLineX_ = 0.0f;
    bool endReported_ = false;
    int panelWait_ = 0;
    int won_ = 0;
    int lost_ = 0;
};

}  // namespace Tavoro::Bakiak
