#include "platform/backend/gl/GlTextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace {

int WrappedAlign(TextAnchor alignment) {
    switch (static_cast<int>(alignment) % 3) {
        case 1:
            return TTF_WRAPPED_ALIGN_CENTER;
        case 2:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

GlTextCache::GlTextCache() {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        Log::Error(std::string("window: text is off, SDL_ttf does not start: ") + TTF_GetError());
}

GlTextCache::~GlTextCache() {
    entries_.clear();
    for (auto& [size, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ready_) TTF_Quit();
}

TTF_Font* GlTextCache::Font(int pixelSize) {
    const auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(kFontFile, pixelSize);
    if (!font && !reportedMissingFont_) {
        reportedMissingFont_ = true;
        Log::Error(std::string("window: labels are not drawn, the font ") + kFontFile +
                   " does not open (install fonts-dejavu-core): " + TTF_GetError());
    }
    fonts_[pixelSize] = font;
    return font;
}

const GlTexture* GlTextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                  TextAnchor alignment) {
    if (!ready_ || text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    const Key key{text, pixelSize, wrapWidth, static_cast<int>(alignment)};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        found = entries_.emplace(key, Entry{Render(text, pixelSize, wrapWidth, alignment), frame_})
                    .first;
    }
    found->second.lastUsed = frame_;
    return found->second.texture.id() ? &found->second.texture : nullptr;
}

GlTexture GlTextCache::Render(const std::string& text, int pixelSize, int wrapWidth,
                              TextAnchor alignment) {
    TTF_Font* font = Font(pixelSize);
    if (!font) return GlTexture();
    TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) {
        Log::Error("window: the label \"" + text + "\" does not render: " + TTF_GetError());
        return GlTexture();
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        Log::Error(std::string("window: a label's pixels do not convert: ") + SDL_GetError());
        return GlTexture();
    }
    GlTexture texture = GlTexture::FromPixels(static_cast<const std::uint8_t*>(rgba->pixels),
                                              rgba->w, rgba->h, rgba->pitch / 4);
    SDL_FreeSurface(rgba);
    return texture;
}

void GlTextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
        return frame_ - item.second.lastUsed > kUnusedFramesKept;
    });
}
