/*
 * Checks that the text cache keeps its textures within a largest side and its total within a
 * number of bytes, and that it lets go of labels no longer drawn. Each test opens a window first,
 * then makes a cache of its own, which is gone again before the fixture closes the window.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/SdlBackend.h"
#include "platform/backend/gl/GlTextCache.h"
#include "platform/engine/Engine.h"

namespace {

// The cache needs an OpenGL context, which the window brings.
class GlTextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no cache is made without a
        // context.
        if (!SdlBackend::DisplayAvailable()) {
            GTEST_SKIP() << "no display to open a window on; run this program under xvfb-run";
        }
        WindowOptions options;
        options.frames = 1;
        options.paceToDisplay = false;
        ASSERT_TRUE(backend.Open(options));
    }

    // Declared before the backend, which holds on to it: the engine is built first and destroyed
    // last.
    Engine engine;
    SdlBackend backend{engine};
};

struct LabelCase {
    std::string text;
    int pixelSize;
    int wrapWidth;
};

class LabelCapTest : public GlTextCacheTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelCapTest, AnyTextAtAnySizeFitsTheCap) {
    const LabelCase c = GetParam();
    GlTextCache cache;
    const GlTexture* texture =
        cache.Get(c.text, c.pixelSize, c.wrapWidth, TextAnchor::MiddleCenter);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->width(), 0);
    EXPECT_LE(texture->width(), GlTextCache::kMaxSurfaceSide);
    EXPECT_LE(texture->height(), GlTextCache::kMaxSurfaceSide);
}

// The cases stretch both ways: one huge digit, long runs with no blank to wrap at, a narrow wrap
// and forced line breaks that pile up height.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelCapTest,
    ::testing::Values(LabelCase{"5", 100000, 0}, LabelCase{"5", 596, 24000},
                      LabelCase{std::string(300, 'W'), 512, 0},
                      LabelCase{std::string(2000, 'x') + " end", 512, 100000},
                      LabelCase{"many short words to wrap again and again and again", 512, 40},
                      LabelCase{"line\nline\nline\nline\nline\nline", 512, 0}));

TEST_F(GlTextCacheTest, TheKeptLabelsStayWithinTheirBytes) {
    GlTextCache cache;
    for (int i = 0; i < 400; ++i) {
        // Each text is new, so nothing is reused, and the limit is checked after every label, not
        // just at the end.
        ASSERT_NE(cache.Get("label " + std::to_string(i), 400, 0, TextAnchor::UpperLeft), nullptr);
        EXPECT_LE(cache.bytes(), GlTextCache::kMaxBytes);
    }
    // Labels not drawn for a while are let go, and their bytes with them.
    for (int frame = 0; frame <= GlTextCache::kUnusedFramesKept + 1; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
