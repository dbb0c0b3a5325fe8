#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Text;

// Labels read as one line centred in this element, each as wide as its text and a space apart:
// "Level" and the number the level controller writes beside it read "Level 12" in the middle,
// whatever the number's length. The labels are this element's children.
class CentredLine : public Component {
public:
    std::vector<Ref<Text>> Parts;

    // The space between two labels, in font heights.
    static constexpr float kSpace = 0.3f;

    void LateUpdate() override;

private:
    void Arrange(float scale);

    std::vector<std::string> arrangedTexts_;
    float arrangedScale_ = 0.0f;
};
