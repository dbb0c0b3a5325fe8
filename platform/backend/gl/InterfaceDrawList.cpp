/*
 * Turns the scene's texts and canvas graphics into a flat list of UiDraw entries, appended to the
 * caller's vector from back to front. Collect first projects the texts without a canvas through
 * the main camera, then passes the graphics of each root canvas to Add. Add settles colour and
 * mask, hands over to AddImage or AddText, and stamps the mask on whatever they appended. Both
 * text paths call AddOutline just before they push the label itself, so the order of pushes
 * decides what covers what.
 */
#include "platform/backend/gl/InterfaceDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/UiGeometry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// One step of an eight-bit channel; a fainter alpha counts as nothing to draw.
constexpr float kInvisibleAlpha = 1.0f / 255.0f;

// How far into the camera's fog a point this far away lies, 0 to 1, as the world pass has it.
float FogAmount(const Camera& camera, float distance) {
    const float start = camera.fogStartDistance;
    const float end = camera.fogEndDistance;
    if (end <= start) return 0.0f;
    // With fog from 10 to 30, a point 15 away gives 5 / 20 = 0.25. The test above also keeps this
    // division from meeting zero.
    return std::clamp((distance - start) / (end - start), 0.0f, 1.0f);
}

// Four shifted copies of a label in its outline's colour, drawn before the label itself.
void AddOutline(const Text& text, const UiDraw& label, float pixelsPerUnit,
                std::vector<UiDraw>& out) {
    const Outline* outline = text.GetComponent<Outline>();
    if (!outline || !outline->enabled()) return;
    Color color = outline->effectColor;
    // The outline fades with its label, including the fog fade of a world label: 0.5 on 0.5 gives
    // 0.25.
    color.a *= label.color.a;
    if (color.a < kInvisibleAlpha) return;
    const float dx = outline->effectDistance.x * pixelsPerUnit;
    const float dy = outline->effectDistance.y * pixelsPerUnit;
    for (const Vector2 shift :
         {Vector2(dx, dy), Vector2(-dx, dy), Vector2(dx, -dy), Vector2(-dx, -dy)}) {
        // The label must not be an element of out, because push_back may move the elements and
        // leave the reference dangling. Both callers pass a local draw.
        UiDraw copy = label;
        copy.color = color;
        copy.label.box.x += shift.x;
        copy.label.box.y += shift.y;
        out.push_back(std::move(copy));
    }
}

// Screen pixels per unit of the element's own rectangle, which is what its font size is in.
float PixelsPerUnit(const RectTransform& rect) {
    const Rect local = rect.rect();
    // A rectangle 100 units tall that covers 200 pixels gives 2. One without height can still
    // carry text, so the transform's scale stands in, made positive in case it mirrors.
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
    // One text can append five draws, four for the outline and one for the label, so the clip goes
    // on everything from this index on. An empty clip is stored too and means no mask.
    const std::size_t before = out.size();
    if (const auto* image = graphic.As<Image>()) {
        AddImage(*image, color, out);
    } else if (const auto* text = graphic.As<Text>()) {
        AddText(*text, color, out);
    }
    for (std::size_t i = before; i < out.size(); ++i) out[i].clip = clip;
}

Color InterfaceDrawList::ShownColor(const Graphic& graphic) {
    Color color = graphic.color();
    const Button* pressed = EventSystem::pressedButton();
    if (pressed && pressed->isPressed() && graphic.transform()->IsChildOf(pressed->transform())) {
        // Alpha stays as it was, so a pressed button darkens without turning more see-through: 0.8
        // becomes 0.6 in each colour channel.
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
    if (draw.triangles.empty()) return;
    draw.color = color;
    if (const auto& sprite = image.sprite()) {
        draw.spriteName = sprite->name;
        draw.spriteWidth = sprite->width;
        draw.spriteHeight = sprite->height;
        draw.spritePalette = sprite->palette;
        // A borrowed pointer: the sprite's own handle keeps the texture, so the draw must be used
        // while that handle still does.
        draw.texture = sprite->texture.get();
    }
    out.push_back(std::move(draw));
}

void InterfaceDrawList::AddText(const Text& text, const Color& color, std::vector<UiDraw>& out) {
    const RectTransform& rect = *text.rectTransform();
    // Font size 20 at 1.5 pixels per unit becomes 30 pixels. A size that rounds to zero is dropped
    // below.
    const int pixels =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * PixelsPerUnit(rect)));
    if (text.text().empty() || pixels <= 0) return;
    UiDraw draw;
    draw.color = color;
    draw.isLabel = true;
    draw.label = UiLabel{text.text(), pixels, text.alignment(), rect.ScreenRect()};
    AddOutline(text, draw, PixelsPerUnit(rect), out);
    out.push_back(std::move(draw));
}

void InterfaceDrawList::CollectWorldLabels(std::vector<UiDraw>& out) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Kept for its room: the draw pass asks every frame.
    static std::vector<Text*> texts;
    World::Current().FindObjectsOfType(texts);
    for (const Text* text : texts) {
        // Texts under a canvas come through Add instead; taking them here as well would draw them
        // twice.
        if (text->canvas() || !text->enabled() || text->text().empty()) continue;
        const Vector3 world = text->transform()->position();
        // A label in the world is gone beyond the far plane and fades in the fog like the rest.
        const float distance = Vector3::Distance(world, camera->transform()->position());
        if (distance > camera->farClipPlane) continue;
        Color color = text->color();
        // Half-way into the fog a label keeps half its alpha. It thins out rather than taking on
        // the fog's colour.
        color.a *= 1.0f - FogAmount(*camera, distance);
        if (color.a < kInvisibleAlpha) continue;
        const Vector3 at = camera->WorldToScreenPoint(world);
        if (at.z <= camera->nearClipPlane) continue;
        const float height = static_cast<float>(text->fontSize()) * Text::kWorldUnitsPerFontSize;
        const Vector3 top = camera->WorldToScreenPoint(world + Vector3::up() * height);
        // A label passing under a camera that looks down loses its top behind the near plane
        // first: cut there, it would be measured across the camera's own plane.
        if (top.z <= camera->nearClipPlane) continue;
        // The height on screen comes from projecting the foot and the top of a world-up segment as
        // tall as the text. Seen from straight above the two nearly meet, and the label is
        // dropped.
        const float pixels = std::fabs(top.y - at.y);
        // Written as a negation so that a NaN from the projection is rejected too.
        if (!(pixels >= 0.5f)) continue;
        UiDraw draw;
        draw.color = color;
        draw.isLabel = true;
        // The empty box with centred alignment puts the middle of the text on the projected point.
        // A label 32 pixels tall gets the scale 32 / 64 = 0.5.
        draw.label =
            UiLabel{text->text(), kWorldLabelPixels, TextAnchor::MiddleCenter,
                    Rect(at.x, at.y, 0.0f, 0.0f), pixels / static_cast<float>(kWorldLabelPixels)};
        // Outline distances are in font size units, hence this ratio. A font size of zero gave
        // zero pixels and was skipped above, so the division holds.
        AddOutline(*text, draw, pixels / static_cast<float>(text->fontSize()), out);
        out.push_back(std::move(draw));
    }
}
