#pragma once

#include <vector>

namespace Tavoro::Bakiak {

// What a player sees of the road ahead, in world units: the waiting people and coins, the
// counter blocks with the number each shows, and the line itself.
struct RoadView {
    struct Spot {
        float x = 0.0f;
        float z = 0.0f;
    };
    struct Block {
        float x = 0.0f;
        float z = 0.0f;
        float halfWidth = 0.0f;
        int count = 0;
    };
    std::vector<Spot> people;
    std::vector<Spot> coins;
    std::vector<Block> blocks;
    float lineX = 0.0f;
    // The z of the line's front; the line reaches back one unit per person.
    float front = 0.0f;
    int lineLength = 1;
};

// Plans the line's way over the road ahead the way a careful player thinks it through: where to
// stand at each stretch so that the most people reach the end of the stretch, then the most
// coins, with the fewest changes of lane. It knows what the game does: people and coins join
// when the line's box touches them, also from the side; a block met head-on takes its number of
// people and holds the steering while it is pushed, two units of road per person; a block
// standing beside the line cannot be crossed.
class RoutePlanner {
public:
    struct Plan {
        // Where to stand now.
        float lane = 0.0f;
        // People and coins at the end of the stretch; no people when every way loses them all.
        int people = 0;
        int coins = 0;
        // The lane at each change, front z first: the way itself, for following it.
        std::vector<RoadView::Spot> route;
    };

    // The best way over the next `stretch` units of road ahead of the line's front.
    static Plan Best(const RoadView& view, float stretch);
};

}  // namespace Tavoro::Bakiak
