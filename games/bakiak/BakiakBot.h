#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector3.h"
#include "presentation/RunnerBot.h"

class GameObject;

namespace Tavoro::Bakiak {

class LevelManager;
class Player;

// Plays Bakiak the way a person would: it looks at the scene to decide, and acts through the
// pointer alone. It makes the first touch, drags the line toward waiting people and coins and
// away from counter obstacles it cannot afford, and presses the next-level and retry controls
// on the end panels. Each level end is written to the log as one line.
class BakiakBot : public RunnerBot {
public:
    using RunnerBot::RunnerBot;

protected:
    RunnerLevelManager* Level() const override;
    std::string LevelEndLine(bool won) const override;
    void Play() override;

private:
    void StartRun();
    void Steer(const Player& player);
    float ChooseLane(const Player& player);
    // Reads the blocks, people and coins about the line once a frame.
    void LookAround(float lineZ, float lineLength);
    // How much a lane is worth over the stretch of road ahead: people and coins draw the line,
    // blocks push it away, the more so the more people they would cost.
    float LaneScore(float lane, float lineZ, float lineLength, int people) const;
    // Moving sideways into a block that is already beside the line starts a push.
    bool PathIsClear(float from, float to, float lineZ) const;

    // A block (worth: the people it costs) or a person or coin (worth: how much it draws).
    struct Seen {
        Vector3 position;
        float halfWidth = 0.0f;
        float worth = 0.0f;
    };

    // Kept from frame to frame for their room, so a frame of play allocates nothing.
    std::vector<GameObject*> found_;
    std::vector<Seen> obstacles_;
    std::vector<Seen> items_;
    float anchorLineX_ = 0.0f;
};

}  // namespace Tavoro::Bakiak
