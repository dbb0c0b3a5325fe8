/*
 * Turns a list of interface pieces into textured, coloured triangles and draws them in list order.
 * Append finds a piece's texture, flushes the waiting batch when the texture or the clip changes,
 * then adds the vertices; Draw flushes what is left. Labels, run-time pictures and painted sprites
 * come from separate caches, and pieces without a picture use a single white pixel, so one shader
 * serves them all. EndFrame goes after Draw, since it drops the run-time pictures that Draw did
 * not mark.
 */
#include "platform/backend/gl/GlInterfacePass.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/GlHeaders.h"
#include "platform/backend/gl/SpriteArt.h"
#include "platform/backend/gl/UiGeometry.h"

namespace {

// A colour as one number, for keying painted pictures.
std::uint32_t Packed(const Color& c) {
    // Rounds to the nearest of 256 steps, so 0.5 becomes 128 and colours that round alike share
    // one painted picture.
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

// The stride and offsets in Initialize, the order of values in Append and the vertex count in
// Flush all depend on this layout.
constexpr int kFloatsPerVertex = 8;  // x, y, u, v, then the premultiplied colour

const char* const kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    // Pictures are uploaded top row first, so v (which grows upward) reads them flipped.
    vTexCoord = vec2(aTexCoord.x, 1.0 - aTexCoord.y);
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
precision highp float;
in vec2 vTexCoord;
in vec4 vColor;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vTexCoord) * vColor;
}
)";

// Keeps painted pictures within bounds: 0 gives 128, 10 gives 16 and 1000 gives 256.
int SpritePixels(int asked) {
    if (asked <= 0) return GlInterfacePass::kDefaultSpritePixels;
    return std::clamp(asked, GlInterfacePass::kMinSpritePixels, GlInterfacePass::kMaxSpritePixels);
}

}  // namespace

GlInterfacePass::~GlInterfacePass() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlInterfacePass::Initialize() {
    if (!program_.Build("interface", kVertexShader, kFragmentShader)) return false;
    screenLocation_ = program_.Uniform("uScreen");
    // The shader multiplies the picture by the vertex colour, so a white pixel leaves that colour
    // as it is.
    RgbaImage white(1, 1);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    white_ = GlTexture::FromImage(white);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    // Each attribute pointer records the buffer bound when it is set, so the buffer is bound
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GlInterfacePass::Draw(const std::vector<UiDraw>& draws, int screenWidth, int screenHeight) {
    program_.Use();
    glUniform2f(screenLocation_, static_cast<float>(std::max(screenWidth, 1)),
                static_cast<float>(std::max(screenHeight, 1)));
    glUniform1i(program_.Uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    // Fans of filled images turn either way.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Expects colours already multiplied by alpha, as Append writes them: red at half alpha is
    // (0.5, 0, 0, 0.5) and is added to half of what lies beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    // The vertex array does not restore this binding, and Flush uploads through it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The remembered clip and the scissor state must agree before the first piece, because Append
    // calls ClipTo only on a change.
    batchClip_.reset();
    glDisable(GL_SCISSOR_TEST);
    for (const UiDraw& draw : draws) Append(draw);
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Depth writes are turned back on because a depth clear obeys this mask as well.
    glDepthMask(GL_TRUE);
}

void GlInterfacePass::ClipTo(const std::optional<Rect>& clip) {
    batchClip_ = clip;
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Whole pixels that lie inside the clip, so an edge between two masks is never drawn twice.
    const int left = static_cast<int>(std::ceil(clip->xMin() - 0.5f));
    // A pixel counts when its centre is inside: edges at 10.3 and 20.7 give 10 and 21, so pixels
    // 10 to 20 are drawn, and a neighbour starting at 20.7 begins at 21.
    const int bottom = static_cast<int>(std::ceil(clip->yMin() - 0.5f));
    const int right = static_cast<int>(std::ceil(clip->xMax() - 0.5f));
    const int top = static_cast<int>(std::ceil(clip->yMax() - 0.5f));
    glEnable(GL_SCISSOR_TEST);
    // OpenGL rejects a negative size; an inverted clip becomes an empty one that draws nothing.
    glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
}

const GlTexture& GlInterfacePass::SpriteTexture(const UiDraw& draw) {
    const int width = SpritePixels(draw.spriteWidth);
    const int height = SpritePixels(draw.spriteHeight);
    const SpritePalette& palette = draw.spritePalette;
    // The key holds the clamped size, so requests for 256 and 300 pixels share an entry. EndFrame
    // leaves these entries in place.
    const SpriteKey key(draw.spriteName, width, height, Packed(palette.primary),
                        Packed(palette.secondary), Packed(palette.tertiary), Packed(palette.accent),
                        palette.variant);
    auto found = sprites_.find(key);
    if (found == sprites_.end()) {
        // A name without a picture keeps an empty texture, so it is not painted again each frame.
        const std::optional<RgbaImage> picture =
            SpriteArt::Paint(draw.spriteName, width, height, palette);
        found = sprites_.emplace(key, picture ? GlTexture::FromImage(*picture) : GlTexture()).first;
    }
    return found->second.id() ? found->second : white_;
}

const GlTexture& GlInterfacePass::RuntimeTexture(const Texture2D& picture) {
    // Creates an entry without a texture the first time a picture is seen. References into the map
    // stay valid as others are added.
    Uploaded& uploaded = runtime_[picture.id()];
    uploaded.drawn = true;
    const bool empty = picture.width() <= 0 || picture.height() <= 0;
    if (!empty && (!uploaded.texture.id() || uploaded.version != picture.version())) {
        uploaded.texture.Update(picture.pixels().data(), picture.width(), picture.height(),
                                uploadScratch_);
        uploaded.version = picture.version();
    }
    return uploaded.texture.id() ? uploaded.texture : white_;
}

void GlInterfacePass::EndFrame() {
    text_.EndFrame();
    // Erasing comes before the flags are cleared; the other way round every picture would be
    // dropped and uploaded again.
    std::erase_if(runtime_, [](const auto& entry) { return !entry.second.drawn; });
    for (auto& [id, uploaded] : runtime_) uploaded.drawn = false;
}

void GlInterfacePass::Append(const UiDraw& draw) {
    const GlTexture* texture = &white_;
    // Declared out here because corners may point to it until the loop at the end.
    std::vector<UiVertex> placed;
    const std::vector<UiVertex>* corners = &draw.triangles;
    if (draw.isLabel) {
        const UiLabel& label = draw.label;
        texture = text_.Get(label.text, label.pixelSize, static_cast<int>(label.box.width),
                            label.alignment);
        if (!texture) return;
        // A label texture 200 pixels wide at scale 0.5 covers 100 screen pixels.
        const Vector2 size(static_cast<float>(texture->width()) * label.scale,
                           static_cast<float>(texture->height()) * label.scale);
        placed = UiGeometry::Rectangle(UiGeometry::PlaceLabel(label.box, size, label.alignment));
        corners = &placed;
    } else if (draw.texture) {
        texture = &RuntimeTexture(*draw.texture);
    } else if (!draw.spriteName.empty()) {
        texture = &SpriteTexture(draw);
    }
    if (texture->id() != batchTexture_ || draw.clip != batchClip_) {
        // The waiting vertices belong to the old texture and clip, so they are drawn before either
        // changes.
        Flush();
        batchTexture_ = texture->id();
        if (draw.clip != batchClip_) ClipTo(draw.clip);
    }
    const Color& c = draw.color;
    for (const UiVertex& v : *corners) {
        batch_.insert(batch_.end(), {v.x, v.y, v.u, v.v, c.r * c.a, c.g * c.a, c.b * c.a, c.a});
    }
}

void GlInterfacePass::Flush() {
    if (!batch_.empty()) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)),
                     batch_.data(), GL_STREAM_DRAW);
        // Two triangles make 48 floats, which is 6 vertices.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size() / kFloatsPerVertex));
        batch_.clear();
    }
}
