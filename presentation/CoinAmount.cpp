/*
 * Shows an amount as a coin followed by its number, in place of a text that marks money with a
 * dollar sign. LateUpdate watches the source text, the row's width and its scale on screen, and
 * calls Arrange when one of them changes. Arrange measures the number, asks CoinLeft where the
 * pair begins, then places the coin and the text from there and copies the source's look.
 */
#include "presentation/CoinAmount.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasure.h"

namespace {

enum class Side { Left, Centre, Right };

// Only the horizontal part of the alignment matters here, since coin and text are both centred on
// the row's height.
Side HorizontalSide(TextAnchor alignment) {
    switch (alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return Side::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return Side::Centre;
        default:
            return Side::Right;
    }
}

// Screen pixels per row unit.
float ScaleOf(const RectTransform& rect) {
    const float local = rect.rect().height;
    return local > 0.0f ? rect.ScreenRect().height / local : 1.0f;
}

// A region of the row from x0 to x1 (row units from its left edge), as tall as the row.
void PlaceAcross(RectTransform& rect, float x0, float x1) {
    rect.SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f));
    rect.SetPivot(Vector2(0.0f, 0.5f));
    rect.SetSizeDelta(Vector2(x1 - x0, 0.0f));
    rect.SetAnchoredPosition(Vector2(x0, 0.0f));
}

}  // namespace

// Drops each dollar sign wherever it stands: "+$250" becomes "+250".
std::string CoinAmount::ShownText(const std::string& source) {
    std::string shown = source;
    std::erase(shown, '$');
    return shown;
}

// Coin, gap and text are aligned as one group. In a row 200 wide, a coin of 40, a gap of 10 and a
// text of 70 make 120, so the coin starts at 0, 40 or 80 for left, centre or right.
float CoinAmount::CoinLeft(float rowWidth, float textWidth, float coinSide, float gap,
                           TextAnchor alignment) {
    const float group = coinSide + gap + textWidth;
    float left = 0.0f;
    switch (HorizontalSide(alignment)) {
        case Side::Left:
            break;
        case Side::Centre:
            left = (rowWidth - group) * 0.5f;
            break;
        case Side::Right:
            left = rowWidth - group;
            break;
    }
    // A group wider than the row starts at its left edge and runs over on the right, so the coin
    // stays in the row.
    return std::max(left, 0.0f);
}

void CoinAmount::LateUpdate() {
    if (!Source || !Shown || !Coin) return;
    auto* row = gameObject()->GetComponent<RectTransform>();
    if (!row) return;
    const float scale = ScaleOf(*row);
    const float width = row->rect().width;
    // Font size, colour and alignment are not compared; they are copied when one of these three
    // changes.
    if (Source->text() == arrangedFrom_ && scale == arrangedScale_ && width == arrangedWidth_)
        return;
    arrangedFrom_ = Source->text();
    arrangedScale_ = scale;
    arrangedWidth_ = width;
    Arrange();
}

void CoinAmount::Arrange() {
    // Relies on LateUpdate having checked the row and the three references and stored the scale.
    auto* row = gameObject()->GetComponent<RectTransform>();
    const Rect box = row->rect();
    const float scale = arrangedScale_ > 0.0f ? arrangedScale_ : 1.0f;
    const std::string shown = ShownText(Source->text());
    const int pixels =
        static_cast<int>(std::lround(static_cast<float>(Source->fontSize()) * scale));
    // A pixel to spare each side, so the text's box never breaks it onto a second line.
    const float textWidth = (TextMeasure::Width(shown, pixels) + 2.0f) / scale;
    const float side = box.height * kCoinSize;
    const float gap = box.height * kGap;
    const float coinLeft = CoinLeft(box.width, textWidth, side, gap, Source->alignment());
    Coin->SetAnchors(Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f));
    // With the left edge as both anchor and pivot, coinLeft is used directly as the position.
    Coin->SetPivot(Vector2(0.0f, 0.5f));
    Coin->SetSizeDelta(Vector2(side, side));
    Coin->SetAnchoredPosition(Vector2(coinLeft, 0.0f));
    // The text starts right after the coin whatever its drawn width, so a digit can never
    // slide under the coin.
    const float textLeft = coinLeft + side + gap;
    auto* shownRect = Shown->gameObject()->GetComponent<RectTransform>();
    // The box reaches the row's right edge, or further when the text needs it: in a row of 200, a
    // text of 170 starting at 50 gets a box ending at 220.
    PlaceAcross(*shownRect, textLeft, std::max(box.width, textLeft + textWidth));
    Shown->SetText(shown);
    Shown->SetFontSize(Source->fontSize());
    Shown->SetColor(Source->color());
    // Always left, because CoinLeft has already applied the source's alignment to the whole group;
    // applying it again would pull the number away from its coin.
    Shown->SetAlignment(TextAnchor::MiddleLeft);
}
