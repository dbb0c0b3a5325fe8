#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/RgbaImage.h"
#include "platform/ui/Sprite.h"

// The game ships no picture files: the window paints each sprite from its name. The shared
// pictures (the coin, the faces, the switches, the bunting, the arrow) have fixed names, matched
// exactly ("emoji/happy-2" is the second happy face); every name in the "skins/" folder is a skin's
// thumbnail; any other name is painted by what is registered under it in SpriteRegistry.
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
        // Red and white pennants on a string, the festival's decoration.
        Bunting
    };

    // The shared picture a name stands for; none for any other name.
    static std::optional<Picture> PictureFor(std::string_view name);
    // Paints the named picture, white where the image's colour should show through unchanged;
    // none for a name that is neither shared nor registered, whose image is then a plain
    // rectangle in its colour. A skin thumbnail wears the palette: primary the shirt,
    // secondary the skin, tertiary the trousers (the shirt's colour when clear), accent the
    // headwear, whose kind is the variant (a Headwear).
    static std::optional<RgbaImage> Paint(std::string_view name, int width, int height,
                                          const SpritePalette& palette = {});
};
