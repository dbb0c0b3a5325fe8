#pragma once

#include "services/AdsVideoData.h"

class Texture2D;

// The picture the promotion panel shows for a game where no clip plays (in a page, or without
// the video module): a festival scene painted in code from the game's own colours (of its
// catalogue entry; a game without colours gets a palette picked by its name), so each game has
// its own still and the same game always the same one.
class PromoStill {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 144;  // the clips' 16:9

    static void Paint(const AdsVideoData& game, Texture2D& out);
};
