#pragma once

#include <vector>

namespace Tavoro::BalapKarung {

// A stretch of the sack-race road, continuing from where the one before it ends: flat when rise
// is 0, otherwise a slope that climbs (or, below 0, falls) rise units over length units of the
// race.
struct RoadPiece {
    float length = 0.0f;
    float rise = 0.0f;
};

// The road's surface along the race: its height and slope at every z, from pieces laid end to
// end from startZ at height 0.
class RoadProfile {
public:
    RoadProfile(const std::vector<RoadPiece>& pieces, float startZ);

    float StartZ() const { return startZ_; }
    float EndZ() const { return ends_.empty() ? startZ_ : ends_.back().z; }
    // Height of the surface; before the start or past the end, that of the nearest end.
    float HeightAt(float z) const;
    // The slope in degrees at z, up positive; 0 off the road.
    float SlopeAt(float z) const;
    // Whether the road is flat from z - margin to z + margin and runs there.
    bool FlatAround(float z, float margin) const;
    // The steepest slope of any piece, in degrees, either way.
    float Steepest() const;

private:
    struct End {
        float z;
        float height;
    };
    // The index of the piece under z, or -1.
    int PieceAt(float z) const;

    float startZ_;
    std::vector<RoadPiece> pieces_;
    std::vector<End> ends_;  // where each piece ends
};

}  // namespace Tavoro::BalapKarung
