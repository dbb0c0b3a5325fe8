/*
 * Puts interface elements together from a few nested factories. MakeElement creates an object and
 * sets its rectangle; MakeRegion reuses it and swaps the point anchor for a stretched one, and
 * MakeStretched is MakeRegion over the whole parent. Images, labels, buttons, panels and rows are
 * layered on these, with AddLabel adding its text to an object that already exists. Nothing is
 * remembered between calls: the returned component is the caller's handle, and the parts around it
 * are reached through the hierarchy, so parentage and child order are part of what these functions
 * promise.
 */
#include "presentation/InterfaceBuilder.h"

#include <memory>

#include "core/Resize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "presentation/BannerSafeArea.h"
#include "presentation/CoinAmount.h"

namespace {

// Serves as both anchor and pivot of centred elements. MakeRegion's offset is worked out for this
// pivot, so another value would shift its regions.
const Vector2 kCentre(0.5f, 0.5f);
// The border's width in canvas units; KitStyles::kPanelEdge is its colour.
constexpr float kPanelEdge = 4.0f;
}  // namespace

// One point serves as anchor and pivot, so the offset runs from the parent's edge to the element's
// own: positive x moves in from a left edge, negative x in from a right one.
Placement Pinned(Vector2 anchor, Vector2 offset, Vector2 size) {
    return {anchor, anchor, offset, size};
}

Transform* BuildCanvas(const std::string& name) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // Picked from the screen's size at the moment of the call, so the screen must know its size
    // before a canvas is built.
    scaler->SetReferenceResolution(Resize::ReferenceFor(Screen::width(), Screen::height()));
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    return RectTransform::Require(*canvas)->transform();
}

RectTransform* BuildSafeArea(Transform* canvas, const std::string& name) {
    RectTransform* area = MakeStretched(name, canvas);
    area->gameObject()->AddComponent<BannerSafeArea>();
    return area;
}

RectTransform* MakeElement(const std::string& name, Transform* parent, const Placement& place) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform* rect = RectTransform::Require(*object);
    // Both anchors are the same point, which makes the size delta the element's real size; with
    // the anchors apart it would be added to the span between them.
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

RectTransform* MakeStretched(const std::string& name, Transform* parent) {
    return MakeRegion(name, parent, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
}

RectTransform* MakeRegion(const std::string& name, Transform* parent, Vector2 anchorMin,
                          Vector2 anchorMax, Vector2 insetLowerLeft, Vector2 insetUpperRight) {
    RectTransform* rect = MakeElement(name, parent, {kCentre, kCentre, {0, 0}, {0, 0}});
    rect->SetAnchors(anchorMin, anchorMax);
    // The size delta is relative to the anchored span, so both margins come off it, and the
    // centred pivot moves by half their difference. With a left margin of 48 and no other, the
    // width shrinks by 48 and the centre moves 24 to the right: the left edge goes in by 48 and
    // the right edge stays.
    rect->SetSizeDelta(-(insetLowerLeft + insetUpperRight));
    rect->SetAnchoredPosition((insetLowerLeft - insetUpperRight) * 0.5f);
    return rect;
}

Image* MakeImage(const std::string& name, Transform* parent, const Placement& place,
                 const Color& color) {
    Image* image = MakeElement(name, parent, place)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Image* MakePicture(const std::string& name, Transform* parent, const Placement& place,
                   const std::string& sprite, Vector2 pixels) {
    Image* picture = MakeImage(name, parent, place, Color::white());
    // The pixel size sets the sprite's own resolution, with fractions dropped; the size on the
    // canvas comes from the placement alone.
    picture->SetSprite(std::make_shared<const Sprite>(
        Sprite{sprite, static_cast<int>(pixels.x), static_cast<int>(pixels.y)}));
    picture->SetRaycastTarget(false);
    return picture;
}

// The edge is a full rectangle with a smaller face over it, so the border is what the face leaves
// uncovered. The edge is returned with the face as its first child, so content added to it later
// comes after the face and draws over it.
Image* MakePanel(const std::string& name, Transform* parent, const Placement& place) {
    Image* edge = MakeImage(name, parent, place, KitStyles::kPanelEdge);
    Image* face =
        MakeImage("Face", edge->transform(), {kCentre, kCentre, {0, 0}, {0, 0}}, KitStyles::kPanel);
    face->rectTransform()->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    // Four units on each side take 8 off both dimensions: a 300 by 200 panel gets a 292 by 192
    // face.
    face->rectTransform()->SetSizeDelta(Vector2(-2.0f * kPanelEdge, -2.0f * kPanelEdge));
    face->SetRaycastTarget(false);
    return edge;
}

Image* MakeTopBar(const std::string& name, Transform* parent, float height) {
    Image* bar =
        MakeImage(name, parent, Pinned({0.5f, 1.0f}, {0, 0}, {0, height}), KitColours::kFlagRed);
    // Spreading the anchors sideways turns the zero width into the parent's full width. Both keep
    // y at 1, so the height stays as given, and the top pivot makes the bar hang down from the
    // edge.
    bar->rectTransform()->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
    return bar;
}

// The backdrop is made before the safe area so that it lies behind it. To show the overlay,
// activate the returned area's parent; activating the area alone leaves the layer hidden.
RectTransform* MakeOverlay(const std::string& name, Transform* canvas) {
    RectTransform* layer = MakeStretched(name, canvas);
    MakeStretched("Backdrop", layer->transform())
        ->gameObject()
        ->AddComponent<Image>()
        ->SetColor(KitColours::kDim);
    RectTransform* area = BuildSafeArea(layer->transform());
    layer->gameObject()->SetActive(false);
    return area;
}

// The returned label is a child of the band, so hiding only the label leaves the dim strip on
// screen; hide its parent to remove both.
Text* MakeHint(const std::string& name, Transform* parent, const Placement& place,
               const std::string& text, int fontSize) {
    Image* band = MakeImage(name + "Band", parent, place, KitColours::kDim);
    band->SetRaycastTarget(false);
    return AddLabel(
        MakeRegion(name, band->transform(), {0, 0}, {1, 1}, {8, 2}, {8, 2})->gameObject(), text,
        fontSize, KitColours::kWhite);
}

Text* AddLabel(GameObject* object, const std::string& text, int fontSize, const Color& color,
               TextAnchor alignment) {
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

Text* MakeText(const std::string& name, Transform* parent, const Placement& place,
               const std::string& text, int fontSize, const Color& color, TextAnchor alignment) {
    return AddLabel(MakeElement(name, parent, place)->gameObject(), text, fontSize, color,
                    alignment);
}

Text* MakeLabel(const std::string& name, Transform* parent, const Placement& place,
                const std::string& text, const LabelStyle& style, TextAnchor alignment) {
    return MakeText(name, parent, place, text, style.fontSize, style.color, alignment);
}

Text* MakeCaption(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                  const Color& color) {
    return AddLabel(MakeStretched(name, parent)->gameObject(), text, fontSize, color);
}

// The image and the button share one object, and the image stays a raycast target: without that
// the button has no surface to press.
Button* MakeButton(const std::string& name, Transform* parent, const Placement& place,
                   const Color& color) {
    Image* face = MakeImage(name, parent, place, color);
    return face->gameObject()->AddComponent<Button>();
}

Button* MakeLabelledButton(const std::string& name, Transform* parent, const Placement& place,
                           const Color& color, const std::string& caption, int fontSize,
                           const Color& captionColor) {
    Button* button = MakeButton(name, parent, place, color);
    MakeCaption("Text", button->transform(), caption, fontSize, captionColor);
    return button;
}

Button* MakeStyledButton(const std::string& name, Transform* parent, const Placement& place,
                         const std::string& caption, const ButtonStyle& style) {
    return MakeLabelledButton(name, parent, place, style.face, caption, style.fontSize,
                              style.caption);
}

Image* MakeCoinIcon(const std::string& name, Transform* parent, const Placement& place) {
    return MakePicture(name, parent, place, "coin");
}

// The builder captures nothing, so the template can outlive this call. The image sits on the root
// object because AddCoinPicture looks for its components on the clone itself.
Template MakeCoinPicture() {
    return Template("CoinCollect", [] {
        GameObject* coin = GameObject::Create("CoinCollect");
        RectTransform::Require(*coin)->SetSizeDelta({28, 28});
        auto* image = coin->AddComponent<Image>();
        image->SetSprite(std::make_shared<const Sprite>(Sprite{"coin", 64, 64}));
        image->SetRaycastTarget(false);
        return coin;
    });
}

Text* MakeCoinCounter(const std::string& name, Transform* parent, const Placement& place,
                      const LabelStyle& style) {
    Transform* row = MakeElement(name, parent, place)->transform();
    const float height = place.size.y;
    MakeCoinIcon("Coin", row, Pinned({0.0f, 0.5f}, {0, 0}, {height, height}));
    // The number starts 1.2 row heights in, past the square coin: in a row 40 high the coin ends
    // at 40 and the text begins at 48.
    GameObject* count = MakeRegion("Count", row, {0, 0}, {1, 1}, {height * 1.2f, 0})->gameObject();
    return AddLabel(count, "0", style.fontSize, style.color, TextAnchor::MiddleLeft);
}

Button* MakeSwitch(const std::string& name, Transform* parent, const Placement& place,
                   const std::string& onSprite, const std::string& offSprite) {
    Button* button = MakeButton(name, parent, place, KitColours::kBlue);
    const Vector2 inner = place.size * 0.8f;
    // On must be created before Off, since the child index tells them apart. Neither is hidden
    // here; showing just one is left to the switch's owner.
    MakePicture("On", button->transform(), {kCentre, kCentre, {0, 0}, inner}, onSprite);
    MakePicture("Off", button->transform(), {kCentre, kCentre, {0, 0}, inner}, offSprite);
    return button;
}

// Caption and value both cover the whole row and are held apart by alignment alone. The value must
// stay a direct child of the row, because MakeCoinEndPanelRow finds the row as its parent.
Text* MakeEndPanelRow(const std::string& name, Transform* parent, const Placement& place,
                      const std::string& caption, const LabelStyle& style) {
    Transform* row = MakeElement(name, parent, place)->transform();
    AddLabel(MakeStretched("Caption", row)->gameObject(), caption, style.fontSize, style.color,
             TextAnchor::MiddleLeft);
    return AddLabel(MakeStretched("Value", row)->gameObject(), "", style.fontSize, style.color,
                    TextAnchor::MiddleRight);
}

Text* MakeCoinEndPanelRow(const std::string& name, Transform* parent, const Placement& place,
                          const std::string& caption, const LabelStyle& style) {
    Text* value = MakeEndPanelRow(name, parent, place, caption, style);
    Transform* row = value->transform()->parent();
    // The written label holds the count; what the player sees is drawn beside the coin.
    value->SetEnabled(false);
    auto* amount = row->gameObject()->AddComponent<CoinAmount>();
    amount->Source = value;
    // The coin has no size until it is laid out. Its anchor and pivot are on the left edge, the
    // edge CoinAmount::CoinLeft measures from and to.
    amount->Coin = MakeCoinIcon("Coin", row, Pinned({0.0f, 0.5f}, {0, 0}, {0, 0}))->rectTransform();
    // Left aligned although the source label is right aligned, because this text has to start
    // right after the coin.
    amount->Shown = AddLabel(MakeStretched("ShownValue", row)->gameObject(), "", style.fontSize,
                             style.color, TextAnchor::MiddleLeft);
    return value;
}

ScrollView MakeScrollView(RectTransform* viewport, const Color& background) {
    GameObject* object = viewport->gameObject();
    object->AddComponent<Image>()->SetColor(background);
    ScrollView view;
    view.scroll = object->AddComponent<ScrollRect>();
    view.content =
        MakeElement("Content", viewport->transform(), {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {0, 0}});
    // The width follows the viewport, while the height is the size delta's y and starts at zero.
    // With the pivot at the top, a height of 600 reaches 600 units down and the top edge stays
    // put.
    view.content->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
    view.scroll->content = view.content;
    return view;
}
