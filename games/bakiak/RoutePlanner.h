#pragma once

#include <cstddef>
#include <cstdint>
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
// standing beside the line cannot be crossed. A planner keeps its working room from plan to
// plan, so planning again allocates nothing once it has planned a stretch as long.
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

    // How many ways of running the stretch are kept from step to step: the best ones, not
    // every one. More finds the best way more surely and takes longer.
    static constexpr std::size_t kThoroughBeam = 120;

    explicit RoutePlanner(std::size_t beam = kThoroughBeam) : beam_(beam) {}

    // The best way over the next `stretch` units of road ahead of the line's front. The plan
    // stays valid until the next call.
    const Plan& Best(const RoadView& view, float stretch);

    // The state of one way of running the stretch, as the search keeps it.
    struct State {
        int lane = 0;
        int people = 0;
        float frozenUntil = -1.0f;
        std::uint64_t joined = 0;  // people taken
        std::uint64_t coins = 0;
        int coinCount = 0;       // the coins taken, counted as they are
        std::uint64_t paid = 0;  // blocks used up
        int changes = 0;
        int parent = -1;  // index in the previous step's states
    };

private:
    void Track(const RoadView& view);
    bool Walled(const State& s, float x0, float x1, float z) const;
    void Join(State& s, float x0, float x1, float z) const;
    bool Advance(State& s, float z) const;
    void Expand(const State& from, int index, float z, int step, std::vector<State>& out) const;
    void Keep(std::vector<State>& states);
    void Finish(bool finished);

    std::size_t beam_;
    float front_ = 0.0f;
    float end_ = 0.0f;
    std::vector<RoadView::Spot> people_;
    std::vector<RoadView::Spot> coins_;
    std::vector<RoadView::Block> blocks_;
    // One list of states per step of the stretch; only the first `used_` are this plan's.
    std::vector<std::vector<State>> steps_;
    std::size_t used_ = 0;
    std::vector<int> lanes_;
    Plan plan_;
};

}  // namespace Tavoro::Bakiak
