/*
 * Turns label strings into white GPU textures and keeps them between frames. Get looks a label up
 * by text, size, wrap width and alignment; on a miss it runs Render, which picks a size that fits,
 * draws through SDL_ttf, converts the pixels and uploads them. The entry map, the running byte
 * total and the frame counter are shared: Get stamps entries with the current frame, and Evict and
 * EndFrame use those stamps to choose what goes. EndFrame has to run once per frame for the stamps
 * to mean anything.
 */
#include "platform/backend/gl/GlTextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace {

// Anchor values run in rows of three, left, centre, right, so the remainder gives the column:
// value 5 leaves 2, right.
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
    // Textures go first, then fonts, then the library: TTF_CloseFont must not run after TTF_Quit.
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
    // A failed open is stored as null too, so the same size does not go back to the disk on each
    // new label.
    fonts_[pixelSize] = font;
    return font;
}

// The pointer stays valid while other labels are added, since map nodes do not move, but a later
// Get that evicts this entry, or EndFrame dropping it, ends it.
const GlTexture* GlTextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                  TextAnchor alignment) {
    if (!ready_ || text.empty() || pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so requests for 600 and 900 pixels share the one entry at
    // 512.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::clamp(wrapWidth, 0, kMaxSurfaceSide);
    const Key key{text, pixelSize, wrapWidth, static_cast<int>(alignment)};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        Entry entry{Render(text, pixelSize, wrapWidth, alignment), frame_};
        // Four bytes per pixel: 200 by 50 counts 40000. A failed label has an empty texture and
        // counts 0.
        entry.bytes = static_cast<std::size_t>(entry.texture.width()) *
                      static_cast<std::size_t>(entry.texture.height()) * 4;
        bytes_ += entry.bytes;
        found = entries_.emplace(key, std::move(entry)).first;
        Evict(key);
    }
    found->second.lastUsed = frame_;
    return found->second.texture.id() ? &found->second.texture : nullptr;
}

int GlTextCache::FittingPixelSize(const std::string& text, int pixelSize, int wrapWidth) {
    TTF_Font* font = Font(pixelSize);
    int width = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) return pixelSize;
    // Lines: the text's own breaks, and as many more as wrapping the one long line makes.
    const int breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int wrapped = wrapWidth > 0 ? width / wrapWidth + 1 : 1;
    const long height = static_cast<long>(TTF_FontLineSkip(font)) * (breaks + wrapped);
    const long widest = wrapWidth > 0 ? std::min(width, wrapWidth) : width;
    const long largest = std::max(widest, height);
    if (largest <= kMaxSurfaceSide) return pixelSize;
    // Scales by the excess, rounding down: size 100 with a largest side of 4095 gives 100 * 2048 /
    // 4096 = 50.
    return static_cast<int>(static_cast<long>(pixelSize) * kMaxSurfaceSide / (largest + 1));
}

void GlTextCache::Evict(const Key& keep) {
    // Stopping at one entry guarantees that a candidate besides keep exists, so oldest is a real
    // entry when it is erased.
    while (bytes_ > kMaxBytes && entries_.size() > 1) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == keep) continue;
            if (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed) {
                oldest = it;
            }
        }
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

SDL_Surface* GlTextCache::RenderSurface(const std::string& text, int pixelSize, int wrapWidth,
                                        TextAnchor alignment) {
    TTF_Font* font = pixelSize > 0 ? Font(pixelSize) : nullptr;
    if (!font) return nullptr;
    // Alignment is a setting of the font, which labels of the same size share, so it is set again
    // before each render.
    TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) {
        Log::Error("window: the label \"" + text + "\" does not render: " + TTF_GetError());
    }
    return rendered;
}

GlTexture GlTextCache::Render(const std::string& text, int pixelSize, int wrapWidth,
                              TextAnchor alignment) {
    pixelSize = FittingPixelSize(text, pixelSize, wrapWidth);
    SDL_Surface* rendered = RenderSurface(text, pixelSize, wrapWidth, alignment);
    if (!rendered) return GlTexture();
    const int largest = std::max(rendered->w, rendered->h);
    if (largest > kMaxSurfaceSide) {
        // Wrapping made more lines than measured: once more, smaller by what was too much.
        SDL_FreeSurface(rendered);
        const int smaller = static_cast<int>(static_cast<long>(pixelSize) * kMaxSurfaceSide /
                                             (static_cast<long>(largest) + 1));
        rendered = RenderSurface(text, smaller, wrapWidth, alignment);
        if (!rendered) return GlTexture();
        if (std::max(rendered->w, rendered->h) > kMaxSurfaceSide) {
            Log::Error("window: the label \"" + text.substr(0, 40) + "\" is too large to draw");
            SDL_FreeSurface(rendered);
            return GlTexture();
        }
    }
    // RGBA32 means the bytes lie as R, G, B, A on either endianness, the order in which FromPixels
    // reads them.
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
    // A label last used in frame 10 survives until the counter reaches 131, when the difference is
    // 121.
    std::erase_if(entries_, [this](const auto& item) {
        if (frame_ - item.second.lastUsed <= kUnusedFramesKept) return false;
        bytes_ -= item.second.bytes;
        return true;
    });
}
