#pragma once

#include <string>
#include <vector>

class Texture2D;

// The little looping clips the promotion panel plays: one drawing for each of the festival's
// other games (the hub's own are never promoted on it), painted frame by frame in code, so the
// game ships no picture made elsewhere.
namespace PromoArt {

enum class Clip {
    PanjatPinang,
    TarikTambang,
    MakanKerupuk,
    Egrang,
    LariKelereng,
    JogetBalon,
    TangkapBelut
};

struct ClipInfo {
    Clip clip;
    std::string fileName;  // "panjatpinang.mp4"
};

constexpr int kWidth = 256;
constexpr int kHeight = 144;
constexpr int kFramesPerSecond = 12;
// Three seconds: every movement of a clip repeats a whole number of times in it, so the loop
// has no seam.
constexpr int kFrames = 36;

const std::vector<ClipInfo>& Clips();
// Paints frame `frame` (0 to kFrames - 1) of the clip, kWidth x kHeight.
void Paint(Clip clip, int frame, Texture2D& out);

}  // namespace PromoArt
