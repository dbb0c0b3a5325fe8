/*
 * Measures how well labels stand out from what is painted beneath them and reports those below the
 * ratio their font size needs. CheckContrast gathers the active graphics in draw order once and
 * passes that list to WorstContrast for each text that is not interactive. WorstContrast samples
 * fifteen points of the text's ink and keeps the lowest ratio. For each point BackdropAt stacks
 * the colours of the graphics drawn before the text, so the order of the list decides the result.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/gl/SpriteArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/Contrast.h"
#include "tests/support/InterfaceLayout.h"

namespace InterfaceLayout {

namespace {

// The points of a text's ink its backdrop is read at: a grid over the box its lines take.
constexpr float kAcross[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
constexpr float kUp[] = {0.25f, 0.5f, 0.75f};

// Every graphic the window draws, in the order it draws them.
std::vector<const Graphic*> DrawnGraphics() {
    std::vector<const Graphic*> drawn;
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const Graphic* graphic : graphics) {
            if (graphic->gameObject()->activeInHierarchy()) drawn.push_back(graphic);
        }
    }
    return drawn;
}

// Gives the part of the graphic's screen rectangle that its mask leaves visible, or nothing when
// there is no RectTransform, no overlap with the mask or no size. SampleRows divides by the width
// and height of this area, so an empty one must not get through.
std::optional<Rect> DrawnArea(const Graphic& graphic) {
    const auto* rect = graphic.gameObject()->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    Rect area = rect->ScreenRect();
    if (const std::optional<Rect> clip = RectMask::ClipFor(graphic.transform())) {
        if (!clip->Overlaps(area)) return std::nullopt;
        area = clip->Intersection(area);
    }
    if (area.width <= 0.0f || area.height <= 0.0f) return std::nullopt;
    return area;
}

// Whether a filled image shows itself at the point: a bar fills from its left or its bottom.
bool FilledAt(const Image& image, const Rect& area, Vector2 p) {
    if (image.type() != Image::Type::Filled) return true;
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            // With an area starting at x 100, 200 wide and filled to 0.25, points up to x 150
            // count as painted.
            return p.x <= area.xMin() + area.width * image.fillAmount();
        case Image::FillMethod::Vertical:
            return p.y <= area.yMin() + area.height * image.fillAmount();
        case Image::FillMethod::Radial360:
            // The angle of the point is not looked at: a radial fill above zero counts as covering
            // its whole area.
            return image.fillAmount() > 0.0f;
    }
    return true;
}

// The sprite's picture as the window paints it. The shared pictures and the skins' thumbnails
// are kept once painted; a picture registered by code is painted afresh, since its owner may
// register another under the same name.
std::optional<RgbaImage> Painted(const Sprite& sprite) {
    // Shared by all calls for the life of the process. A failed painting is kept too, as an empty
    // optional, and is not tried again for the same key.
    static std::map<std::string, std::optional<RgbaImage>> painted;
    const int width = sprite.width > 0 ? sprite.width : 64;
    const int height = sprite.height > 0 ? sprite.height : 64;
    const SpritePalette& p = sprite.palette;
    if (!SpriteArt::PictureFor(sprite.name)) return SpriteArt::Paint(sprite.name, width, height, p);
    char key[256];
    std::snprintf(key, sizeof key, "%s|%d|%d|%g,%g,%g,%g|%g,%g,%g|%g,%g,%g|%g,%g,%g|%d",
                  sprite.name.c_str(), width, height, p.primary.r, p.primary.g, p.primary.b,
                  p.primary.a, p.secondary.r, p.secondary.g, p.secondary.b, p.tertiary.r,
                  p.tertiary.g, p.tertiary.b, p.accent.r, p.accent.g, p.accent.b, p.variant);
    const auto found = painted.find(key);
    if (found != painted.end()) return found->second;
    return painted[key] = SpriteArt::Paint(sprite.name, width, height, p);
}

Color PixelColour(const std::uint8_t* pixel) {
    return Color(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f);
}

// The picture's pixel under the point, the top row first as pictures are stored.
Color SampleRows(int width, int height, const std::uint8_t* rows, const Rect& area, Vector2 p) {
    // The cap of 0.999 keeps a point on the right edge in the last column: for a width of 64 it
    // gives 63.9, so column 63, where 1.0 would give 64 and read past the row.
    const float u = std::clamp((p.x - area.xMin()) / area.width, 0.0f, 0.999f);
    // Measured down from the top edge, since screen y grows upward while the rows start at the
    // top.
    const float v = std::clamp((area.yMax() - p.y) / area.height, 0.0f, 0.999f);
    const int x = static_cast<int>(u * static_cast<float>(width));
    const int y = static_cast<int>(v * static_cast<float>(height));
    return PixelColour(rows + (static_cast<std::size_t>(y) * width + x) * 4);
}

// What one graphic lays over the point: its colour, or its picture's pixel tinted by it.
Color ColourAt(const Graphic& graphic, const Rect& area, Vector2 p) {
    const auto* image = dynamic_cast<const Image*>(&graphic);
    // Without a sprite the graphic is a plain rectangle of its own colour; a texture without
    // pixels or a sprite that cannot be painted is treated the same way below.
    if (!image || !image->sprite()) return graphic.color();
    const Sprite& sprite = *image->sprite();
    if (sprite.texture) {
        const Texture2D& texture = *sprite.texture;
        if (texture.width() <= 0 || texture.height() <= 0) return graphic.color();
        return SampleRows(texture.width(), texture.height(), texture.pixels().data(), area, p) *
               graphic.color();
    }
    const std::optional<RgbaImage> picture = Painted(sprite);
    if (!picture) return graphic.color();
    return SampleRows(picture->width, picture->height, picture->pixels.data(), area, p) *
           graphic.color();
}

// Lays the graphics below index `before` over one another at the point, first drawn first, since
// each Cover goes on top of what is already there.
Contrast::Backdrop BackdropAt(Vector2 p, const std::vector<const Graphic*>& drawn,
                              std::size_t before) {
    Contrast::Backdrop backdrop;
    for (std::size_t i = 0; i < before; ++i) {
        const Graphic& graphic = *drawn[i];
        // A text inks only its glyphs, so covering its whole rectangle with its colour would hide
        // the real background.
        if (dynamic_cast<const Text*>(&graphic)) continue;
        const std::optional<Rect> area = DrawnArea(graphic);
        if (!area || !area->Contains(p)) continue;
        const auto* image = dynamic_cast<const Image*>(&graphic);
        if (image && !FilledAt(*image, *area, p)) continue;
        backdrop.Cover(ColourAt(graphic, *area, p));
    }
    return backdrop;
}

}  // namespace

// Returns the lowest ratio found over the sample points. 21 is the highest ratio there is, black
// on white, so a label without a text or one that is not drawn passes any requirement.
float WorstContrast(const Element& label, const std::vector<const Graphic*>& drawn) {
    const Text* text = label.transform->gameObject()->GetComponent<Text>();
    if (!text) return 21.0f;
    const auto at = std::find(drawn.begin(), drawn.end(), text);
    if (at == drawn.end()) return 21.0f;
    // The text's own place in the draw order is the limit: what is drawn after it is not part of
    // its backdrop.
    const std::size_t before = static_cast<std::size_t>(at - drawn.begin());
    const Outline* outline = label.transform->gameObject()->GetComponent<Outline>();
    // The element's full rectangle stands in when no ink was measured.
    const Rect ink = label.ink.width > 0.0f ? label.ink : label.rect;
    float worst = 21.0f;
    for (const float up : kUp) {
        for (const float across : kAcross) {
            // Ink starting at x 10 and 100 wide is read at x 20, 40, 60, 80 and 100, at three
            // heights each.
            const Vector2 p(ink.xMin() + ink.width * across, ink.yMin() + ink.height * up);
            Contrast::Backdrop backdrop = BackdropAt(p, drawn, before);
            // The outline lies directly behind the glyphs, so it is laid last, over everything the
            // earlier graphics left.
            if (outline && outline->enabled()) {
                // The ring fades with its text, as the window draws it.
                Color ring = outline->effectColor;
                ring.a *= text->color().a;
                backdrop.Cover(ring);
            }
            worst = std::min(worst, Contrast::WorstRatio(text->color(), backdrop));
        }
    }
    return worst;
}

// Appends one line per failing label to `out` and leaves the entries already there alone.
void CheckContrast(const std::vector<Element>& elements, std::vector<std::string>& out) {
    const std::vector<const Graphic*> drawn = DrawnGraphics();
    for (const Element& e : elements) {
        if (e.interactive) continue;
        const Text* text = e.transform->gameObject()->GetComponent<Text>();
        if (!text) continue;
        const float ratio = WorstContrast(e, drawn);
        const float required = Contrast::RequiredRatio(text->fontSize());
        // The small allowance absorbs rounding: 4.4995 against a required 4.5 still passes.
        if (ratio + 1e-3f >= required) continue;
        char figures[64];
        std::snprintf(figures, sizeof figures, " reads at %.2f:1 (needs %.1f:1)", ratio, required);
        out.push_back(e.path + " \"" + text->text() + "\"" + figures);
    }
}

}  // namespace InterfaceLayout
