#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "games/bakiak/BakiakBot.h"
#include "platform/backend/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RgbaImage.h"
#include "platform/ui/Text.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

// The road seen as a player sees it: a real window drawn by the software renderer, the bot at
// the pointer.
class WindowViewTest : public BakiakSceneTest {
protected:
    WindowViewTest() : BakiakSceneTest(1.0f / 30.0f) {}

    void SetUp() override {
        if (!SdlBackend::DisplayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    }

    // Plays up to `frames` frames in a window and hands each drawn frame to look, until look
    // says it has seen enough.
    template <class Look>
    void Play(int frames, Look look) {
        SdlBackend window(h.engine);
        WindowOptions options;
        options.frames = frames;
        options.fixedFrameTime = h.backend.frameTime();
        options.paceToDisplay = false;
        options.mouseMovesPointer = false;
        ASSERT_TRUE(window.Open(options));
        BakiakBot bot(h.engine.input());
        RgbaImage shot;
        for (int i = 0; i < frames; ++i) {
            bot.BeforeFrame();
            ASSERT_TRUE(window.RunFrame(&shot));
            if (!look(shot)) return;
        }
    }

    const Camera& View() const { return *Level()->MainCamera; }
};

// The pixel at a screen point (pixels from the bottom-left, as the camera projects), if the
// point is on the picture.
const std::uint8_t* PixelAt(const RgbaImage& image, const Vector3& point) {
    const int x = static_cast<int>(point.x);
    const int y = image.height - 1 - static_cast<int>(point.y);
    if (point.z <= 0.0f || x < 0 || x >= image.width || y < 0 || y >= image.height) {
        return nullptr;
    }
    return image.At(x, y);
}

// The grass beside the road: much greener than red, and redder than blue (the green of the
// joining burst is bluer than red).
bool Grassy(const std::uint8_t* p) {
    return p[1] > p[0] + 30 && p[1] > p[2] + 60 && p[0] > p[2] + 15;
}

// A long level, far longer than the view reaches, with nothing on its road.
LevelData LongLevel(const std::string& name) {
    LevelData level;
    level.name = name;
    level.finishZ = 150.0f;
    level.road = {{-10.0f, 200.0f}};
    level.route = {{0.0f, 0.0f}, {0.0f, 150.0f}};
    return level;
}

// Either side of the line, from just ahead of its front to well up the road, the road is
// grey, never grass: from the first frame of a level, across all of it, and again from the
// first frame of the next one after "next level".
TEST_F(WindowViewTest, TheRoadIsDrawnEitherSideOfTheLineAcrossAWholeLevelAndTheNext) {
    Load(StaticOnly({LongLevel("First"), LongLevel("Second")}));
    int samples = 0;
    int grassy = 0;
    int secondLevelFrames = 0;
    std::string firstGrass;
    Play(1400, [&](const RgbaImage& shot) {
        const Player* line = Line();
        if (!line) return true;
        const Vector3 front = line->transform()->position();
        for (float ahead = 3.0f; ahead <= 27.0f; ahead += 3.0f) {
            for (const float side : {-1.3f, 1.3f}) {
                const float x = front.x + side;
                if (std::fabs(x) > 2.2f) continue;
                const Vector3 onRoad(x, 0.0f, front.z + ahead);
                const Vector3 seen = View().WorldToScreenPoint(onRoad);
                if (seen.y > 0.85f * static_cast<float>(shot.height)) continue;
                const std::uint8_t* pixel = PixelAt(shot, seen);
                if (!pixel) continue;
                ++samples;
                if (!Grassy(pixel)) continue;
                if (grassy++ == 0) {
                    firstGrass = "level " + std::to_string(Data().BakiakLevelIdx) + ", line at z " +
                                 std::to_string(front.z) + ", road at z " +
                                 std::to_string(onRoad.z);
                }
            }
        }
        if (Data().BakiakLevelIdx == 2) ++secondLevelFrames;
        return secondLevelFrames < 60;
    });
    EXPECT_EQ(grassy, 0) << "of " << samples << " road samples; first " << firstGrass;
    EXPECT_GE(secondLevelFrames, 60) << "the bot did not reach the next level";
    EXPECT_GT(samples, 10000);
}

// Where one colour covers the picture: the box round every pixel near it.
std::optional<Rect> BoxOf(const RgbaImage& image, bool (*colour)(const std::uint8_t*)) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!colour(image.At(x, y))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return Rect::MinMaxRect(static_cast<float>(left), static_cast<float>(top),
                            static_cast<float>(right + 1), static_cast<float>(bottom + 1));
}

bool Magenta(const std::uint8_t* p) {
    return p[0] > 180 && p[1] < 90 && p[2] > 180;
}
bool Cyan(const std::uint8_t* p) {
    return p[0] < 90 && p[1] > 180 && p[2] > 180;
}

// The line gathers six people, then meets a gate across the whole road that takes two: the
// count "7" and the gate's "2" must never run together into "72". Each is drawn in a colour of
// its own (the count magenta, the gate's number cyan) so the picture tells where each lies.
TEST_F(WindowViewTest, TheCrowdCountNeverOverlapsAGateNumber) {
    LevelData level;
    level.name = "Gate";
    level.finishZ = 45.0f;
    level.road = {{-10.0f, 80.0f}};
    for (float z = 4.0f; z <= 14.0f; z += 2.0f) level.waitingPeople.push_back({0.0f, z, 0.0f});
    level.obstacles = {{0.0f, 24.0f, 5.0f, 2}};
    level.route = {{0.0f, 0.0f}, {0.0f, 45.0f}};
    Load(StaticOnly({level}));
    Text* count = World::Current().Find("PeopleCount")->GetComponent<Text>();
    count->SetColor(Color(1.0f, 0.0f, 1.0f));
    count->GetComponent<Outline>()->SetEnabled(false);
    World::Current().Find("CountLabel")->GetComponent<Text>()->SetColor(Color(0.0f, 1.0f, 1.0f));
    int together = 0;
    int overlapping = 0;
    std::string first;
    Play(300, [&](const RgbaImage& shot) {
        const std::optional<Rect> ours = BoxOf(shot, Magenta);
        const std::optional<Rect> gate = BoxOf(shot, Cyan);
        if (ours && gate) {
            ++together;
            if (ours->Overlaps(*gate) && overlapping++ == 0) {
                first = "count at " + std::to_string(ours->y) + ".." +
                        std::to_string(ours->yMax()) + ", gate at " + std::to_string(gate->y) +
                        ".." + std::to_string(gate->yMax()) + " (rows from the top), " +
                        std::to_string(Line()->GetBodies().size()) + " people";
            }
        }
        return World::Current().Find("CountLabel") != nullptr;
    });
    EXPECT_EQ(overlapping, 0) << "in " << together << " frames showing both; first: " << first;
    EXPECT_GT(together, 30);
    EXPECT_EQ(World::Current().Find("CountLabel"), nullptr) << "the gate was never used up";
}

bool Dark(const std::uint8_t* p) {
    return p[0] < 70 && p[1] < 60 && p[2] < 60;
}

// How much of the picture is dark, 0 to 1, from every third pixel.
float DarkShare(const RgbaImage& image) {
    int dark = 0;
    int seen = 0;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            ++seen;
            if (Dark(image.At(x, y))) ++dark;
        }
    }
    return static_cast<float>(dark) / static_cast<float>(std::max(seen, 1));
}

// The line runs through the gap between two gates standing side by side. As the camera passes
// over them their numbers slip under it, top first: no frame may be painted over in one
// number's dark ink (the camera looking, as it seemed, from inside a head).
TEST_F(WindowViewTest, NoFrameTurnsDarkAsTheLinePassesBetweenTwoGates) {
    LevelData level;
    level.name = "Between";
    level.finishZ = 45.0f;
    level.road = {{-10.0f, 80.0f}};
    level.obstacles = {{-1.9f, 20.0f, 1.2f, 3}, {1.4f, 20.0f, 1.2f, 3}};
    level.route = {{-0.25f, 0.0f}, {-0.25f, 45.0f}};
    Load(StaticOnly({level}));
    int frames = 0;
    float darkest = 0.0f;
    int darkestFrame = -1;
    Play(300, [&](const RgbaImage& shot) {
        const float share = DarkShare(shot);
        if (share > darkest) {
            darkest = share;
            darkestFrame = frames;
        }
        ++frames;
        return Line()->transform()->position().z < 36.0f;
    });
    EXPECT_LT(darkest, 0.2f) << "frame " << darkestFrame << " of " << frames;
    EXPECT_GE(Line()->transform()->position().z, 36.0f) << "the line never passed the gates";
    EXPECT_EQ(Line()->GetBodies().size(), 1u) << "the line touched a gate";
}

}  // namespace
}  // namespace Tavoro::Bakiak
