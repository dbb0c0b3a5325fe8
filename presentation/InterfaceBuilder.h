#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Text.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Transform;

// The interface kit every screen is built from, so the hub, the shop and the games look like
// one game: the festival's colours, the panel, button and label styles, the round coin icon and
// the coin counter, switches, end-panel rows and a scroll view, all on canvases that keep the
// banner's strip free.

// The festival's colours: the flag's red and white over warm paper, with a few bright helpers.
struct KitColours {
    static constexpr Color kFlagRed = Color::FromHex(0xD62828FFu);
    static constexpr Color kDeepRed = Color::FromHex(0x9B1B1BFFu);
    static constexpr Color kWhite = Color::FromHex(0xFFFFFFFFu);
    static constexpr Color kPaper = Color::FromHex(0xFFF6E5FFu);
    static constexpr Color kSky = Color::FromHex(0xCDE8F6FFu);
    static constexpr Color kInk = Color::FromHex(0x2B2118FFu);
    static constexpr Color kGold = Color::FromHex(0xF2C230FFu);
    static constexpr Color kGreen = Color::FromHex(0x2F8049FFu);
    static constexpr Color kBlue = Color::FromHex(0x2F6690FFu);
    static constexpr Color kOrange = Color::FromHex(0xB85C00FFu);
    static constexpr Color kDim = Color(0.0f, 0.0f, 0.0f, 0.6f);
};

struct LabelStyle {
    int fontSize;
    Color color;
};

struct ButtonStyle {
    Color face;
    Color caption;
    int fontSize;
};

struct KitStyles {
    static constexpr LabelStyle kTitle{30, KitColours::kFlagRed};
    static constexpr LabelStyle kHeading{24, KitColours::kInk};
    static constexpr LabelStyle kBody{16, KitColours::kInk};
    static constexpr LabelStyle kSmall{14, KitColours::kInk};
    // Texts on the red bar along the top of a screen.
    static constexpr LabelStyle kOnBar{22, KitColours::kWhite};
    // The main way on from a screen: play, buy, next level.
    static constexpr ButtonStyle kPrimary{KitColours::kGreen, KitColours::kWhite, 22};
    // Ways back and aside, on the red bar: back, home.
    static constexpr ButtonStyle kOnBarButton{KitColours::kWhite, KitColours::kInk, 18};
    // Ways back and aside on a panel or over the game: home, the leaderboard.
    static constexpr ButtonStyle kSecondary{KitColours::kBlue, KitColours::kWhite, 20};
    // What earns or costs coins.
    static constexpr ButtonStyle kCoin{KitColours::kGold, KitColours::kInk, 18};
    static constexpr ButtonStyle kBuy{KitColours::kOrange, KitColours::kWhite, 16};
    static constexpr Color kPanel = KitColours::kPaper;
    static constexpr Color kPanelEdge = KitColours::kDeepRed;
};

// Where an element stands: one anchor point in its parent, its pivot, the pivot's offset from
// the anchor and its size, all in canvas units.
struct Placement {
    Vector2 anchor;
    Vector2 pivot;
    Vector2 position;
    Vector2 size;
};

// An element pinned by its own corner or edge to the same point of its parent: Pinned({1, 1},
// {-8, -8}, size) keeps it 8 units in from the parent's upper-right corner, however large the
// parent grows.
Placement Pinned(Vector2 anchor, Vector2 offset, Vector2 size);

// A root canvas with its scaler, laid out on the reference resolution and expanding so the
// whole reference stays on any screen.
Transform* BuildCanvas(const std::string& name = "Canvas");
// The part of a canvas outside the banner's strip: every control and text goes below it.
RectTransform* BuildSafeArea(Transform* canvas, const std::string& name = "SafeArea");
RectTransform* MakeElement(const std::string& name, Transform* parent, const Placement& place);
// Covers the whole of its parent.
RectTransform* MakeStretched(const std::string& name, Transform* parent);
// Covers its parent from the fractions anchorMin to anchorMax, inset by the margins (canvas
// units, left, bottom, right, top).
RectTransform* MakeRegion(const std::string& name, Transform* parent, Vector2 anchorMin,
                          Vector2 anchorMax, Vector2 insetLowerLeft = Vector2::zero(),
                          Vector2 insetUpperRight = Vector2::zero());
Image* MakeImage(const std::string& name, Transform* parent, const Placement& place,
                 const Color& color);
// A picture painted from its sprite name, such as "coin" or "game/bakiak", at pixels (width
// and height; a wide picture wants a wide canvas); it never takes the press, so it can sit on a
// button.
Image* MakePicture(const std::string& name, Transform* parent, const Placement& place,
                   const std::string& sprite, Vector2 pixels = Vector2(128.0f, 128.0f));
// A panel of the kit: the paper face inside a red edge.
Image* MakePanel(const std::string& name, Transform* parent, const Placement& place);
// The red bar along the top of a screen, as tall as given and as wide as its parent.
Image* MakeTopBar(const std::string& name, Transform* parent, float height);
// A hidden layer over the whole canvas: a dim backdrop that takes every press, so nothing
// behind it reacts, and over it the safe area its panel goes in. Returns the safe area; the
// layer is its parent.
RectTransform* MakeOverlay(const std::string& name, Transform* canvas);
// A short text over the game's world, white on a dim band so it reads over sky, road or crowd.
Text* MakeHint(const std::string& name, Transform* parent, const Placement& place,
               const std::string& text, int fontSize);
// Labels never take the press: they sit on buttons and slots, which must get it.
Text* AddLabel(GameObject* object, const std::string& text, int fontSize, const Color& color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
Text* MakeText(const std::string& name, Transform* parent, const Placement& place,
               const std::string& text, int fontSize, const Color& color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
Text* MakeLabel(const std::string& name, Transform* parent, const Placement& place,
                const std::string& text, const LabelStyle& style,
                TextAnchor alignment = TextAnchor::MiddleCenter);
// A label stretched over its parent.
Text* MakeCaption(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                  const Color& color);
// A coloured face that takes the press.
Button* MakeButton(const std::string& name, Transform* parent, const Placement& place,
                   const Color& color);
// A button with its caption.
Button* MakeLabelledButton(const std::string& name, Transform* parent, const Placement& place,
                           const Color& color, const std::string& caption, int fontSize,
                           const Color& captionColor = Color::white());
Button* MakeStyledButton(const std::string& name, Transform* parent, const Placement& place,
                         const std::string& caption, const ButtonStyle& style);
// The round coin.
Image* MakeCoinIcon(const std::string& name, Transform* parent, const Placement& place);
// The round coin that flies from where a coin was won to the coin counter; it never takes the
// pointer from the buttons it passes.
Template MakeCoinPicture();
// A coin with a number beside it, filling the placement: the coin on the left as tall as the
// row, the number after it. Returns the number, for its owner to keep up to date.
Text* MakeCoinCounter(const std::string& name, Transform* parent, const Placement& place,
                      const LabelStyle& style);
// A switch: a button whose child 0 is the picture shown while on and child 1 the one shown
// while off (onSprite and offSprite, as "SoundOn" and "SoundOff").
Button* MakeSwitch(const std::string& name, Transform* parent, const Placement& place,
                   const std::string& onSprite, const std::string& offSprite);
// One row of an end panel: the caption on the left, the value on the right. Returns the value.
Text* MakeEndPanelRow(const std::string& name, Transform* parent, const Placement& place,
                      const std::string& caption, const LabelStyle& style);
// The row of an end panel that counts coins: the caption on the left, on the right the coin
// picture and the number after it (a CoinAmount). Returns the label to write the count in, which
// keeps its text as written ("$3" draws as the coin and 3).
Text* MakeCoinEndPanelRow(const std::string& name, Transform* parent, const Placement& place,
                          const std::string& caption, const LabelStyle& style);

// Turns an element into a vertical scroll view: it clips what lies below it, and a drag on it
// scrolls its new child "Content", laid out from its top and as wide as it; the content's
// height is the caller's (or its layout's) to set. The background takes presses between the
// content's controls, so a drag may start anywhere in the view.
struct ScrollView {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};
ScrollView MakeScrollView(RectTransform* viewport, const Color& background);
