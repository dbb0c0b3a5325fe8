#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector2.h"

class InputState;

namespace Tavoro::Bakiak {
class LevelManager;
class Player;
}  // namespace Tavoro::Bakiak

// Plays Bakiak the way a person would: it looks at the scene to decide, and acts through the
// pointer alone. It makes the first touch, drags the line toward waiting people and coins and
// away from counter obstacles it cannot afford, and presses the next-level and retry controls
// on the end panels. Each level end is written to the log as one line.
class BakiakBot {
public:
    // Queues its pointer events where the backend's own events go, so it works headless and in
    // the window alike.
    explicit BakiakBot(InputState& pointer) : pointer_(pointer) {}

    // Decides and queues this frame's pointer events; call before each frame.
    void BeforeFrame();

    int levelsWon() const { return won_; }
    int levelsLost() const { return lost_; }
    const std::vector<std::string>& reports() const { return reports_; }

private:
    void HandleEndPanels(Tavoro::Bakiak::LevelManager& level);
    void ReportLevelEnd(Tavoro::Bakiak::LevelManager& level, bool won);
    void StartRun();
    void Steer(const Tavoro::Bakiak::Player& player);
    float ChooseLane(const Tavoro::Bakiak::Player& player) const;
    void TapButton(const char* name);
    void PressAt(Vector2 point);
    void Release();

    InputState& pointer_;
    bool holding_ = false;
    Vector2 position_;
    Vector2 anchorPointer_;
    float anchorLineX_ = 0.0f;
    bool endReported_ = false;
    int panelWait_ = 0;
    int won_ = 0;
    int lost_ = 0;
    std::vector<std::string> reports_;
};
