/*
 * Numbers pictures from 1 upward and rebuilds the pixel buffer on a resize.
 */
#include "platform/ui/Texture2D.h"

#include <algorithm>

namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Texture2D::Texture2D() : id_(NextId()) {}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    // The fill zeroed alpha too; a 2 by 1 picture gets bytes 3 and 7 set.
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    Apply();
}
