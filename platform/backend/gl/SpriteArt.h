#pragma once

#include <optional>
#include <string_view>

#include "platform/backend/gl/RgbaImage.h"
#include "platform/ui/Sprite.h"

// The game ships no picture files: the window paints each sprite from its name. Names are
// matched loosely (case, dashes, slashes and underscores do not count), so "emoji/happy-2",
// "Happy2" and "happy_2" are the same face; a trailing digit picks a variant.
class SpriteArt {
public:
    enum class Picture {
        Coin,
        HappyFace,
        SadFace,
        SoundOn,
        SoundOff,
        VibrateOn,
        VibrateOff,
        SkinThumbnail,
        ArrowDown,
        // The hub's cards: a small scene of each game.
        BakiakGame,
        BalapKarungGame,
        JarumBotolGame,
        TebakIlmuGame,
        // Red and white pennants on a string, the festival's decoration.
        Bunting
    };

    // The picture a name stands for; none for a name the window cannot paint, whose image is
    // then a plain rectangle in its colour.
    static std::optional<Picture> PictureFor(std::string_view name);
    // Paints the named picture, white where the image's colour should show through unchanged;
    // none for an unknown name. A skin thumbnail wears the palette: primary the shirt,
    // secondary the skin, tertiary the trousers (the shirt's colour when clear), accent the
    // headwear, whose kind is the variant (a Headwear).
    static std::optional<RgbaImage> Paint(std::string_view name, int width, int height,
                                          const SpritePalette& palette = {});
};
