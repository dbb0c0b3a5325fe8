#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/GlTextCache.h"
#include "platform/backend/gl/GlTexture.h"
#include "platform/backend/gl/UiDraw.h"

// Paints the interface and the overlays over the world in screen pixels, in the order given,
// each piece cut to its clip rectangle by the scissor test. Consecutive pieces that read the
// same picture under the same clip go to the GPU together.
class GlInterfacePass {
public:
    GlInterfacePass() = default;
    ~GlInterfacePass();
    GlInterfacePass(const GlInterfacePass&) = delete;
    GlInterfacePass& operator=(const GlInterfacePass&) = delete;

    bool Initialize();
    void Draw(const std::vector<UiDraw>& draws, int screenWidth, int screenHeight);
    // Forgets what this frame did not draw: labels and run-time pictures.
    void EndFrame();

    static constexpr int kDefaultSpritePixels = 128;
    static constexpr int kMinSpritePixels = 16;
    static constexpr int kMaxSpritePixels = 256;

private:
    // Reads the texture a piece needs and appends its corners to the batch.
    void Append(const UiDraw& draw);
    const GlTexture& SpriteTexture(const UiDraw& draw);
    // The GPU copy of a run-time picture, uploaded again only when its version moved on.
    const GlTexture& RuntimeTexture(const Texture2D& picture);
    void Flush();
    // Sets the scissor for the pieces that follow.
    void ClipTo(const std::optional<Rect>& clip);

    GlProgram program_;
    GlTextCache text_;
    GlTexture white_;
    // By name, size, the four colours and the variant.
    using SpriteKey = std::tuple<std::string, int, int, std::uint32_t, std::uint32_t, std::uint32_t,
                                 std::uint32_t, int>;
    std::map<SpriteKey, GlTexture> sprites_;
    struct Uploaded {
        GlTexture texture;
        std::uint64_t version = 0;
        bool drawn = false;  // drawn this frame
    };
    std::map<std::uint64_t, Uploaded> runtime_;
    std::vector<std::uint8_t> uploadScratch_;
    std::vector<float> batch_;
    unsigned batchTexture_ = 0;
    std::optional<Rect> batchClip_;
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    int screenLocation_ = -1;
};
