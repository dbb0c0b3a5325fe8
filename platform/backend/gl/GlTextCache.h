#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <tuple>

#include "platform/backend/gl/GlTexture.h"
#include "platform/ui/Text.h"

struct _TTF_Font;
struct SDL_Surface;

// Labels rendered by SDL_ttf into textures, one per distinct string, pixel size, wrap width
// and alignment. They are rendered white and tinted when drawn, so a label that changes
// colour is not rendered again. A label not drawn for a while (a countdown's old numbers) is
// dropped, so the cache does not grow with every string the game ever showed; past
// kMaxBytes of pixels the labels used longest ago go first. No label's picture is more than
// kMaxSurfaceSide pixels either way: a label that would be larger is rendered at the largest
// pixel size that fits, before any surface is made.
class GlTextCache {
public:
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kUnusedFramesKept = 120;
    static constexpr int kMaxPixelSize = 512;
    static constexpr int kMaxSurfaceSide = 2048;
    static constexpr std::size_t kMaxBytes = 32u << 20;

    GlTextCache();
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // The label's texture, or nullptr when it cannot be rendered (no font, empty text).
    // Lines break at newlines and wherever they would pass wrapWidth pixels (0: only at
    // newlines).
    const GlTexture* Get(const std::string& text, int pixelSize, int wrapWidth,
                         TextAnchor alignment);
    // Forgets labels unused for kUnusedFramesKept frames.
    void EndFrame();
    // The pixels the kept labels hold.
    std::size_t bytes() const { return bytes_; }

private:
    using Key = std::tuple<std::string, int, int, int>;
    struct Entry {
        GlTexture texture;
        long lastUsed = 0;
        std::size_t bytes = 0;
    };

    _TTF_Font* Font(int pixelSize);
    // The pixel size at which the label's picture fits kMaxSurfaceSide, at most pixelSize; 0
    // when it fits at none.
    int FittingPixelSize(const std::string& text, int pixelSize, int wrapWidth);
    // Drops the labels used longest ago until the kept ones fit kMaxBytes; keep stays.
    void Evict(const Key& keep);
    // An empty texture when the label cannot be rendered; it is kept all the same, so a bad
    // label is reported once rather than every frame.
    GlTexture Render(const std::string& text, int pixelSize, int wrapWidth, TextAnchor alignment);
    // White text on clear, or nullptr (logged when SDL_ttf fails).
    SDL_Surface* RenderSurface(const std::string& text, int pixelSize, int wrapWidth,
                               TextAnchor alignment);

    std::map<int, _TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
    std::size_t bytes_ = 0;
    bool ready_ = false;
    bool reportedMissingFont_ = false;
};
