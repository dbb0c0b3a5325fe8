#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class RectTransform;

// A coin count as a player reads it: the coin picture, then the number. The label the level
// controller writes (Source) keeps the panel's own text, "$3" or "15 Coin", and is not drawn;
// Shown draws that text with its dollar sign left out, since the coin picture stands for it,
// and the coin stands just before the first character Shown draws, never over it. Every end
// panel's coin row is one (MakeCoinEndPanelRow).
class CoinAmount : public Component {
public:
    Ref<Text> Source;
    Ref<Text> Shown;
    Ref<RectTransform> Coin;

    // The coin's side, and the space between it and the text, in row heights.
    static constexpr float kCoinSize = 0.8f;
    static constexpr float kGap = 0.16f;

    // What Shown draws of a source text: the text without its dollar signs.
    static std::string ShownText(const std::string& source);
    // The left edge of the coin inside a row `rowWidth` wide (the row's units, from its left
    // edge), before a text `textWidth` wide that the source aligns as `alignment` says; the
    // text starts one gap after the coin. Never left of the row.
    static float CoinLeft(float rowWidth, float textWidth, float coinSide, float gap,
                          TextAnchor alignment);

    void LateUpdate() override;

private:
    // Lays the coin and the shown text out again when the text or the screen's scale changed.
    void Arrange();

    std::string arrangedFrom_;
    float arrangedScale_ = 0.0f;
    float arrangedWidth_ = 0.0f;
};
