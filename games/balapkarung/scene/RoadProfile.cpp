/*
 * Adds up the pieces once, in the constructor, into the z and height at which each one ends, and
 * answers later queries by a linear search over those ends. HeightAt, SlopeAt and FlatAround share
 * PieceAt, so they agree that a joint belongs to the earlier piece.
 */
#include "games/balapkarung/scene/RoadProfile.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace Tavoro::BalapKarung {

RoadProfile::RoadProfile(const std::vector<RoadPiece>& pieces, float startZ)
    : startZ_(startZ), pieces_(pieces) {
    float z = startZ;
    float height = 0.0f;
    for (const RoadPiece& piece : pieces_) {
        z += piece.length;
        height += piece.rise;
        ends_.push_back({z, height});
    }
}

int RoadProfile::PieceAt(float z) const {
    if (z < startZ_) return -1;
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        if (z <= ends_[i].z) return static_cast<int>(i);
    }
    return -1;
}

float RoadProfile::HeightAt(float z) const {
    if (ends_.empty() || z <= startZ_) return 0.0f;
    const int i = PieceAt(z);
    if (i < 0) return ends_.back().height;
    const RoadPiece& piece = pieces_[static_cast<std::size_t>(i)];
    const End& end = ends_[static_cast<std::size_t>(i)];
    // Height is measured back from the piece's end: for a piece of length 10 and rise 2 from the
    // start, z 4 in gives along 0.6 and height 0.8. A piece of length 0 takes its end height,
    // avoiding a division by zero.
    const float along = piece.length > 0.0f ? (end.z - z) / piece.length : 0.0f;
    return end.height - piece.rise * along;
}

float RoadProfile::SlopeAt(float z) const {
    const int i = PieceAt(z);
    if (i < 0) return 0.0f;
    const RoadPiece& piece = pieces_[static_cast<std::size_t>(i)];
    return std::atan2(piece.rise, piece.length) * Mathf::Rad2Deg;
}

bool RoadProfile::FlatAround(float z, float margin) const {
    const int first = PieceAt(z - margin);
    const int last = PieceAt(z + margin);
    if (first < 0 || last < 0) return false;
    for (int i = first; i <= last; ++i) {
        if (pieces_[static_cast<std::size_t>(i)].rise != 0.0f) return false;
    }
    return true;
}

float RoadProfile::Steepest() const {
    float steepest = 0.0f;
    for (const RoadPiece& piece : pieces_) {
        steepest =
            std::max(steepest, std::abs(std::atan2(piece.rise, piece.length)) * Mathf::Rad2Deg);
    }
    return steepest;
}

}  // namespace Tavoro::BalapKarung
