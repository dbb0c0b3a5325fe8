#pragma once

#include <functional>
#include <memory>

class GameObject;
class ParticleSystem;
class RectTransform;
struct AnimatorController;

namespace Tavoro::JarumBotol {

class Character;
struct LaneInterface;

// The world of the Paku Botol scene, seen straight on by a camera at least 11 units in front of
// the lanes: lanes side by side across the screen, each with its backdrop, its nail on a rope
// and its bottle on the table.
namespace Stage {

// The camera, the table and the confetti, which the returned effect is. The camera frames the
// lanes between the interface's line of arrows (arrowLine) and the banner's strip.
ParticleSystem* BuildStage(RectTransform* arrowLine);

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
