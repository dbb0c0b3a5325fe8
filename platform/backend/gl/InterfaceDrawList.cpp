/*
 * Flattens a frame's labels and interface elements into a list of UiDraw records. Collect puts the
 * labels standing in the world first, then walks the root canvases in draw order, so canvas
 * elements come after them in the list. Add drops what would not show, works out colour and clip,
 * and hands over to AddImage or AddText. Records are appended to the caller's vector, which is not
 * cleared here.
 */
#include "platform/backend/gl/InterfaceDrawList.h"

#include <cmath>

#include "platform/backend/gl/UiGeometry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// One step of an 8-bit channel; an alpha below it is treated as not there.
constexpr float kInvisibleAlpha = 1.0f / 255.0f;
// A world label's font size is in hundredths of a world unit: 48 stands about half a unit tall.
constexpr float kWorldUnitsPerFontSize = 0.01f;

// Screen pixels per unit of the element's own rectangle, which is what its font size is in.
float PixelsPerUnit(const RectTransform& rect) {
    // A rectangle 50 units high that covers 100 screen pixels gives 2, so font size 24 becomes 48
    // pixels. With no height to divide by, the vertical scale stands in, without its sign.
    const Rect local = rect.rect();
    if (local.height > 0.0f) return rect.ScreenRect().height / local.height;
    const Vector3 scale = rect.transform()->lossyScale();
    return std::fabs(scale.y);
}

}  // namespace

void InterfaceDrawList::Collect(std::vector<UiDraw>& out) {
    CollectWorldLabels(out);
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        for (const Graphic* graphic : graphics) Add(*graphic, out);
    }
}

void InterfaceDrawList::Add(const Graphic& graphic, std::vector<UiDraw>& out) {
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    const Color color = ShownColor(graphic);
    if (color.a < kInvisibleAlpha) return;
    const std::optional<Rect> clip = RectMask::ClipFor(graphic.transform());
    // Scrolled wholly out of its mask: nothing of it would show.
    if (clip && !clip->Overlaps(rect->ScreenRect())) return;
    const std::size_t before = out.size();
    if (const auto* image = graphic.As<Image>()) {
        AddImage(*image, color, out);
    } else if (const auto* text = graphic.As<Text>()) {
        AddText(*text, color, out);
    }
    // A graphic may add nothing, for instance when it has no area; back() would then be another
    // graphic's record, or no record at all.
    if (out.size() > before) out.back().clip = clip;
}

// Everything under the button being pressed is darkened with it, its caption and icons included;
// alpha is left as it was.
Color InterfaceDrawList::ShownColor(const Graphic& graphic) {
    Color color = graphic.color();
    const Button* pressed = EventSystem::pressedButton();
    if (pressed && pressed->isPressed() && graphic.transform()->IsChildOf(pressed->transform())) {
        color = Color(color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade,
                      color.a);
    }
    return color;
}

void InterfaceDrawList::AddImage(const Image& image, const Color& color, std::vector<UiDraw>& out) {
    const Rect rect = image.rectTransform()->ScreenRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    UiDraw draw;
    draw.triangles = image.type() == Image::Type::Filled
                         ? UiGeometry::Filled(rect, image.fillMethod(), image.fillAmount())
                         : UiGeometry::Rectangle(rect);
    // A filled image can come out with no triangles, and then no record is made.
    if (draw.triangles.empty()) return;
    draw.color = color;
    if (const auto& sprite = image.sprite()) {
        draw.spriteName = sprite->name;
        draw.spriteWidth = sprite->width;
        draw.spriteHeight = sprite->height;
        draw.spritePalette = sprite->palette;
        // get() passes on no ownership, so the sprite's texture has to outlive the use of this
        // list.
        draw.texture = sprite->texture.get();
    }
    out.push_back(std::move(draw));
}

void InterfaceDrawList::AddText(const Text& text, const Color& color, std::vector<UiDraw>& out) {
    const RectTransform& rect = *text.rectTransform();
    // Rounded to whole pixels: size 14 at 1.5 pixels per unit gives 21, while 24 at 0.02 gives 0
    // and the text is dropped.
    const int pixels =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * PixelsPerUnit(rect)));
    if (text.text().empty() || pixels <= 0) return;
    UiDraw draw;
    draw.color = color;
    draw.isLabel = true;
    draw.label = UiLabel{text.text(), pixels, text.alignment(), rect.ScreenRect()};
    out.push_back(std::move(draw));
}

void InterfaceDrawList::CollectWorldLabels(std::vector<UiDraw>& out) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Kept for its room: the draw pass asks every frame.
    static std::vector<Text*> texts;
    World::Current().FindObjectsOfType(texts);
    for (const Text* text : texts) {
        // Text that sits on a canvas is left to the canvas walk, so it is not listed twice.
        if (text->canvas() || !text->enabled() || text->text().empty()) continue;
        const Color color = text->color();
        if (color.a < kInvisibleAlpha) continue;
        const Vector3 world = text->transform()->position();
        const Vector3 at = camera->WorldToScreenPoint(world);
        // A point at or before the near plane, or behind the camera, has no usable screen
        // position.
        if (at.z <= camera->nearClipPlane) continue;
        const float height = static_cast<float>(text->fontSize()) * kWorldUnitsPerFontSize;
        // Measures the label by projecting a second point one text height above the first: font
        // size 48 is 0.48 units, and screen heights of 300 and 324 make it 24 pixels tall.
        const Vector3 top = camera->WorldToScreenPoint(world + Vector3::up() * height);
        const float pixels = std::fabs(top.y - at.y);
        // Written as a negated test so that a NaN from the projection is skipped as well.
        if (!(pixels >= 0.5f)) continue;
        UiDraw draw;
        draw.color = color;
        draw.isLabel = true;
        // The font size stays fixed and the scale carries the distance, so a label that comes
        // nearer does not ask for a new pixel size each frame. The empty rectangle marks the point
        // it is centred on.
        draw.label =
            UiLabel{text->text(), kWorldLabelPixels, TextAnchor::MiddleCenter,
                    Rect(at.x, at.y, 0.0f, 0.0f), pixels / static_cast<float>(kWorldLabelPixels)};
        out.push_back(std::move(draw));
    }
}
