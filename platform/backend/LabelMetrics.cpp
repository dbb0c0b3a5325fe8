/*
 * Measures text by rendering it with SDL_ttf and reading the size of the surface, which is freed
 * straight away. Fonts are opened on first use, one for each pixel size, and kept until the object
 * is destroyed. One instance shared by the process serves the interface's text measuring, which
 * gets the width alone.
 */
#include "platform/backend/LabelMetrics.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/backend/gl/GlTextCache.h"
#include "platform/ui/TextMeasure.h"

LabelMetrics::LabelMetrics() : ready_(TTF_Init() == 0) {}

LabelMetrics::~LabelMetrics() {
    // The fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes after this
    // loop.
    for (auto& [size, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ready_) TTF_Quit();
}

_TTF_Font* LabelMetrics::Font(int pixelSize) {
    const auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    // A font that fails to open is stored as null, so each size is tried once and Measure then
    // returns nullopt.
    return fonts_[pixelSize] = TTF_OpenFont(GlTextCache::kFontFile, pixelSize);
}

std::optional<Vector2> LabelMetrics::Measure(const std::string& text, int pixelSize,
                                             int wrapWidth) {
    if (!ready_ || text.empty() || pixelSize <= 0) return std::nullopt;
    TTF_Font* font = Font(pixelSize);
    if (!font) return std::nullopt;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) return std::nullopt;
    const Vector2 size(static_cast<float>(rendered->w), static_cast<float>(rendered->h));
    SDL_FreeSurface(rendered);
    return size;
}

void LabelMetrics::InstallAsTextMeasure() {
    static LabelMetrics metrics;
    // A local static is initialised once, so later calls install nothing.
    static const bool installed = [] {
        // One line: no text a layout sets something beside is wider than this.
        constexpr int kOneLine = 1 << 20;
        TextMeasure::Install([](const std::string& text, int pixelSize) {
            const std::optional<Vector2> size = metrics.Measure(text, pixelSize, kOneLine);
            // Text that cannot be measured, empty text included, counts as having no width.
            return size ? size->x : 0.0f;
        });
        return true;
    }();
    (void)installed;
}
