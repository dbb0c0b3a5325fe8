#pragma once

#include <functional>
#include <memory>

class GameObject;
class ParticleSystem;
struct AnimatorController;

namespace Tavoro::JarumBotol {

class Character;
struct LaneInterface;

// The world of the Paku Botol scene, seen straight on by a camera 11 units in front of the
// lanes: lanes side by side across a 2:1 screen, each with its backdrop, its nail on a rope and
// its bottle on the table.
namespace Stage {

// The camera, the table and the confetti, which the returned effect is.
ParticleSystem* BuildStage();

// Adds an opponent's contestant to its lane object; empty adds the plain AI.
using OpponentMaker = std::function<Character*(GameObject& lane)>;

// One lane of laneCount; lane 0 is the player's, the others are opponents. Its contestant,
// which the returned component is, moves the lane's interface parts.
Character* BuildLane(int index, int laneCount, const LaneInterface& ui,
                     const OpponentMaker& addOpponent = {});

// The bottle's animations: "Scale" when a nail goes in, "Error" when one misses.
std::shared_ptr<const AnimatorController> BottleAnimator();

}  // namespace Stage

}  // namespace Tavoro::JarumBotol
