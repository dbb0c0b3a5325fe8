/*
 * Stores a label's string and size; neither setter measures or draws.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <utility>

void Text::SetText(std::string text) {
    text_ = std::move(text);
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(size, 0);
}
