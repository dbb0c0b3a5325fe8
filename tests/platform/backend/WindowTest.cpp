/*
 * Opens real SDL windows on a small known scene and judges the result by pixels, Screen, Input and
 * callback counts. Some tests go through RunWindowed, which runs the whole loop and can write a
 * PNG; others open a backend themselves and step it frame by frame, so that they can act in
 * between. Posted events take effect in the next RunFrame. The scene is built before any window
 * opens, and the tests are skipped where there is no display.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/backend/SdlBackend.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/gl/PngFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture2D.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiBuilder.h"

namespace {

const Color kSky(0.2f, 0.4f, 0.8f);

using Rgb = std::tuple<int, int, int>;

// A pixel of the picture at a screen point (origin bottom-left, as the game counts).
Rgb PixelAt(const RgbaImage& image, Vector2 screen) {
    // Picture rows run from the top, so screen row 0 reads picture row height - 1. Nothing is
    // clamped here: the point has to lie inside the picture.
    const std::uint8_t* p =
        image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    return {p[0], p[1], p[2]};
}

// Colours hold fractions and pictures hold bytes, so the expected side is scaled by 255 and the
// tolerance counts in byte steps.
void ExpectColor(const Rgb& actual, const Color& expected, int tolerance, const char* what) {
    EXPECT_NEAR(std::get<0>(actual), expected.r * 255.0f, tolerance) << what;
    EXPECT_NEAR(std::get<1>(actual), expected.g * 255.0f, tolerance) << what;
    EXPECT_NEAR(std::get<2>(actual), expected.b * 255.0f, tolerance) << what;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlBackend::DisplayAvailable()) {
            GTEST_SKIP() << "no display to open a window on; run this program under xvfb-run";
        }
    }

    // A camera looking at a red cube, a green image in the lower-left corner and a label
    // across the top.
    void BuildTinyScene() {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::kMainCameraTag);
        // The camera stands back from the origin, where the cube stays, so the cube appears in the
        // middle of the screen.
        cameraObject->transform()->SetPosition({0, 0, -5});
        cameraObject->AddComponent<Camera>()->backgroundColor = kSky;
        auto* cube = GameObject::Create("Cube")->AddComponent<MeshRenderer>();
        cube->color = Color::red();
        cube->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});

        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        // Element rectangles are layout units under a CanvasScaler, not pixels, so the tests ask
        // ScreenRect where an element really landed.
        image = UiBuilder::MakeElement("Image", canvasObject->transform(), Rect(20, 20, 100, 100))
                    ->gameObject()
                    ->AddComponent<Image>();
        image->SetColor(Color::green());
        label = UiBuilder::MakeElement("Label", canvasObject->transform(), Rect(0, 640, 360, 60))
                    ->gameObject()
                    ->AddComponent<Text>();
        label->SetText("Hello, window");
        label->SetFontSize(32);
        label->SetAlignment(TextAnchor::MiddleCenter);
    }

    // Runs the windowed loop for the given number of frames and reads back the PNG it wrote. The
    // fixed frame time and the missing pacing keep the result independent of the machine's speed.
    // When reading fails, the test is marked failed and an empty picture returned, so callers
    // assert the width before they read a pixel.
    RgbaImage Screenshot(int frames) {
        WindowOptions options;
        options.frames = frames;
        options.fixedFrameTime = 0.02f;
        options.paceToDisplay = false;
        options.screenshot = folder.path() / "shot.png";
        EXPECT_EQ(RunWindowed(engine, options), 0);
        std::string problem;
        const auto read = PngFile::Read(options.screenshot, problem);
        EXPECT_TRUE(read) << problem;
        return read ? *read : RgbaImage();
    }

    TempFolder folder;
    Engine engine;
    // Both pointers are set by BuildTinyScene and null until then. The components belong to their
    // game objects, not to the fixture.
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(WindowTest, ATinySceneRendersToAPngShowingTheSkyTheCubeTheImageAndTheText) {
    BuildTinyScene();
    const RgbaImage shot = Screenshot(3);
    ASSERT_GT(shot.width, 0);
    EXPECT_EQ(shot.width, Screen::width());
    EXPECT_EQ(shot.height, Screen::height());
    // About 405 x 810, smaller where the display is short.
    EXPECT_LE(shot.width, SdlBackend::kPortraitWidth);
    // The default shape is 1 to 2, and one pixel of difference is allowed for rounding.
    EXPECT_NEAR(shot.height, 2 * shot.width, 1);

    std::set<Rgb> colours;
    // Every seventh pixel each way is enough: at 405 x 810 that is 58 x 116 samples.
    for (int y = 0; y < shot.height; y += 7) {
        for (int x = 0; x < shot.width; x += 7) colours.insert(PixelAt(shot, Vector2(x, y)));
    }
    EXPECT_GT(colours.size(), 4u) << "the picture is not a single colour";

    const Vector2 centre(shot.width / 2.0f, shot.height / 2.0f);
    // Near the right edge and a little above a quarter of the height: clear of the cube in the
    // middle, the image at the lower left and the label near the top.
    ExpectColor(PixelAt(shot, Vector2(shot.width - 5.0f, 5.0f + shot.height / 4.0f)), kSky, 2,
                "sky");
    const auto [r, g, b] = PixelAt(shot, centre);
    // Lighting changes how bright the red is, so the channels are only bounded and not compared
    // with pure red.
    EXPECT_GT(r, 100) << "the lit cube is red";
    EXPECT_LT(g, 30);
    EXPECT_LT(b, 30);
    ExpectColor(PixelAt(shot, image->rectTransform()->ScreenRect().center()), Color::green(), 1,
                "image");

    const Rect text = label->rectTransform()->ScreenRect();
    int inked = 0;
    for (int y = static_cast<int>(text.y); y < static_cast<int>(text.yMax()); ++y) {
        for (int x = static_cast<int>(text.x); x < static_cast<int>(text.xMax()); ++x) {
            const auto [tr, tg, tb] = PixelAt(shot, Vector2(x, y));
            // A pixel counts as ink when its channels add up to less than 120. The sky adds up to
            // 51 + 102 + 204 = 357, so it is never counted.
            if (tr + tg + tb < 120) ++inked;
        }
    }
    EXPECT_GT(inked, 200) << "the black label shows over the sky";
}

// A picture made at run time (a video's frame) shows its own pixels, and its next version
// replaces them on screen.
TEST_F(WindowTest, ARunTimePictureShowsEachNewVersion) {
    BuildTinyScene();
    auto picture = std::make_shared<Texture2D>();
    picture->Resize(8, 4);
    // Writes the colour into the texture's own bytes, leaving alpha alone, and then calls Apply to
    // make it a new version. The texture and sprite objects stay the same, so the renderer has to
    // notice the version, not a new pointer.
    const auto paint = [&picture](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t>& pixels = picture->pixels();
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
        }
        picture->Apply();
    };
    paint(255, 0, 255);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "video";
    sprite->texture = picture;
    // The scene gave the image a green colour, which would tint the sprite; white lets its own
    // pixels through.
    image->SetColor(Color::white());
    image->SetSprite(sprite);
    // The texture changes between two frames of one window, which Screenshot cannot do, so the
    // backend is stepped by hand.
    SdlBackend backend(engine);
    WindowOptions options;
    options.fixedFrameTime = 0.02f;
    options.paceToDisplay = false;
    ASSERT_TRUE(backend.Open(options));
    RgbaImage frame;
    ASSERT_TRUE(backend.RunFrame(&frame));
    const Vector2 middle = image->rectTransform()->ScreenRect().center();
    ExpectColor(PixelAt(frame, middle), Color(1, 0, 1), 1, "the first version");
    paint(0, 255, 255);
    ASSERT_TRUE(backend.RunFrame(&frame));
    ExpectColor(PixelAt(frame, middle), Color(0, 1, 1), 1, "the second version");
}

TEST_F(WindowTest, AnInterstitialAdCoversTheGameInTheScreenshot) {
    BuildTinyScene();
    DesktopAds ads;
    Service<AdsService>::Install(&ads);
    ads.Advance(DesktopAds::kLoadSeconds);
    ads.ShowInterstitial();
    const RgbaImage shot = Screenshot(2);
    // The service is cleared before the ASSERT, because a failed ASSERT returns at once and would
    // leave the service pointing at a local that is gone.
    Service<AdsService>::Install(nullptr);
    ASSERT_GT(shot.width, 0);
    // Below the centre the cube would show, clear of the ad's lines of text.
    const auto [r, g, b] = PixelAt(shot, Vector2(shot.width / 2.0f, shot.height * 0.42f));
    EXPECT_LT(r, 100) << "no red cube through the ad";
    EXPECT_GT(b, g);
}

TEST_F(WindowTest, TheWindowTurnsWhenTheSceneAsksForLandscape) {
    BuildTinyScene();
    SdlBackend backend(engine);
    WindowOptions options;
    // One upright frame plus the five after the turn.
    options.frames = 6;
    options.paceToDisplay = false;
    options.fixedFrameTime = 0.02f;
    ASSERT_TRUE(backend.Open(options));
    ASSERT_TRUE(backend.RunFrame());
    const int portraitWidth = Screen::width();
    const int portraitHeight = Screen::height();
    EXPECT_LT(portraitWidth, portraitHeight);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    RgbaImage frame;
    // The window is given several frames to take its new shape. Each one overwrites the picture,
    // so the checks below see the last.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(backend.RunFrame(&frame));
    EXPECT_EQ(Screen::width(), portraitHeight);
    EXPECT_EQ(Screen::height(), portraitWidth);
    EXPECT_EQ(frame.width, portraitHeight);
    // The cube must still be drawn after the turn, not just the window resized.
    EXPECT_GT(backend.renderer().worldInstanceCount(), 0);
}

// A tall window turned on its side stays on the display, and the window a wide player kept
// wide stays so; turning upright gives each back the shape it had.
TEST_F(WindowTest, ATurnedWindowStaysOnTheDisplayAndTurnsBackToThePlayersShape) {
    BuildTinyScene();
    // The first window is tall and has to be turned; the second is already wide and should stay as
    // it is in landscape.
    for (const auto& [width, height] : {std::pair{300, 900}, std::pair{800, 500}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // The orientation is set through a static call, so each pass sets its own start and does
        // not rely on what ran before.
        Screen::SetOrientation(ScreenOrientation::Portrait);
        SdlBackend backend(engine);
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.paceToDisplay = false;
        options.fixedFrameTime = 0.02f;
        ASSERT_TRUE(backend.Open(options));
        ASSERT_TRUE(backend.RunFrame());
        // Kept from before the turn, to compare with the shape after turning back.
        const WindowRect upright = backend.windowRect();
        const WindowRect area = backend.usableArea();
        // Without a known area the bounds below would say nothing, so the test stops here.
        ASSERT_GT(area.width, 0);
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(backend.RunFrame());
        const WindowRect turned = backend.windowRect();
        EXPECT_GT(turned.width, turned.height);
        // All four edges are checked: the corner must not lie before the area's, nor the far edges
        // beyond it.
        EXPECT_GE(turned.x, area.x);
        EXPECT_GE(turned.y, area.y);
        EXPECT_LE(turned.x + turned.width, area.x + area.width);
        EXPECT_LE(turned.y + turned.height, area.y + area.height);
        EXPECT_EQ(Screen::width(), turned.width);
        Screen::SetOrientation(ScreenOrientation::Portrait);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(backend.RunFrame());
        const WindowRect back = backend.windowRect();
        EXPECT_EQ(back.width, upright.width);
        EXPECT_EQ(back.height, upright.height);
        // Screen must be back at the size asked for in the options, not only at the window's
        // earlier size.
        EXPECT_EQ(Screen::width(), width);
        EXPECT_EQ(Screen::height(), height);
    }
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    BuildTinyScene();
    WindowOptions options;
    options.frames = 1;
    options.paceToDisplay = false;
    // The parent folder is not there, so the file cannot be created; the frames run, but the run
    // ends with code 1.
    options.screenshot = folder.path() / "no-such-folder" / "shot.png";
    EXPECT_EQ(RunWindowed(engine, options), 1);
    options.frames = 0;
    EXPECT_EQ(RunWindowed(engine, options), 1) << "a screenshot needs a frame count";
}

// What follows the last frame runs once with the run's code, also when the run fails, since in
// a page nothing after RunWindowed's return comes after the frames.
TEST_F(WindowTest, TheRunsEndIsToldOnceWithItsCode) {
    BuildTinyScene();
    std::vector<int> codes;
    WindowOptions options;
    options.frames = 2;
    options.paceToDisplay = false;
    // Both runs append to the same list, so a callback that came twice or was left out would show
    // up as a wrong length, and each code can be compared with what RunWindowed returned.
    options.afterLastFrame = [&codes](int code) { codes.push_back(code); };
    EXPECT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(codes, std::vector<int>{0});
    options.frames = 1;
    options.screenshot = folder.path() / "no-such-folder" / "shot.png";
    EXPECT_EQ(RunWindowed(engine, options), 1);
    EXPECT_EQ(codes, (std::vector<int>{0, 1}));
}

TEST_F(WindowTest, GoingToTheBackgroundSavesAndBeingEndedSavesAndStops) {
    BuildTinyScene();
    SdlBackend backend(engine);
    WindowOptions options;
    options.frames = 10;
    options.paceToDisplay = false;
    int saves = 0;
    options.onEnterBackground = [&saves] { ++saves; };
    ASSERT_TRUE(backend.Open(options));
    ASSERT_TRUE(backend.RunFrame());
    EXPECT_EQ(saves, 0);
    // Posting only queues the event; the callback runs inside the next RunFrame, which is why the
    // count is read after it.
    SdlBackend::PostForTesting(SdlBackend::LifeEvent::WillEnterBackground);
    ASSERT_TRUE(backend.RunFrame()) << "going to the background does not end the game";
    EXPECT_EQ(saves, 1);
    SdlBackend::PostForTesting(SdlBackend::LifeEvent::Terminating);
    // Far fewer than the ten allowed frames have run, so it is the event that ends the run. The
    // same callback saves once more before the stop.
    EXPECT_FALSE(backend.RunFrame());
    EXPECT_EQ(saves, 2);
}

// A phone's touch: the first finger is the pointer, the mouse press SDL makes of the same
// touch is not a second one, and a second finger meanwhile moves nothing.
TEST_F(WindowTest, TheFirstFingerIsThePointerAndItsMouseEchoIsIgnored) {
    BuildTinyScene();
    SdlBackend backend(engine);
    WindowOptions options;
    options.frames = 10;
    options.paceToDisplay = false;
    int firstPresses = 0;
    options.onFirstPress = [&firstPresses] { ++firstPresses; };
    ASSERT_TRUE(backend.Open(options));
    ASSERT_TRUE(backend.RunFrame());
    const Vector2 middle(Screen::width() / 2.0f, Screen::height() / 2.0f);
    const Vector2 topLeft(5, 5);
    using Touch = SdlBackend::Touch;
    // The finger touches at half the width and height, while the point passed last is the corner
    // (5, 5). The pointer must land in the middle; if the echo counted, it would be pulled to the
    // corner.
    SdlBackend::PostTouchForTesting(Touch::Down, 7, 0.5f, 0.5f, topLeft);
    ASSERT_TRUE(backend.RunFrame());
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_NEAR(Input::PointerPosition().x, middle.x, 2.0f);
    EXPECT_NEAR(Input::PointerPosition().y, middle.y, 2.0f);
    EXPECT_EQ(firstPresses, 1);

    // Another finger goes down, moves and lifts within one frame while finger 7 is still held. The
    // pointer must neither follow it nor be released by it.
    SdlBackend::PostTouchForTesting(Touch::Down, 8, 0.1f, 0.1f, topLeft);
    SdlBackend::PostTouchForTesting(Touch::Move, 8, 0.2f, 0.2f, topLeft);
    SdlBackend::PostTouchForTesting(Touch::Up, 8, 0.2f, 0.2f, topLeft);
    ASSERT_TRUE(backend.RunFrame());
    EXPECT_FALSE(Input::PointerUp()) << "a second finger lifting lifts nothing";
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_NEAR(Input::PointerPosition().x, middle.x, 2.0f);

    // The move and the lift arrive in the same frame, so the pointer has to take the new place,
    // three quarters across, and report the release together.
    SdlBackend::PostTouchForTesting(Touch::Move, 7, 0.75f, 0.5f, topLeft);
    SdlBackend::PostTouchForTesting(Touch::Up, 7, 0.75f, 0.5f, topLeft);
    ASSERT_TRUE(backend.RunFrame());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_NEAR(Input::PointerPosition().x, Screen::width() * 0.75f, 2.0f);
    EXPECT_EQ(firstPresses, 1) << "the first press is told once";
}

// A run whose pointer the bot or a test drives hears nothing of the display's mouse; any other
// run takes the mouse as the finger.
TEST_F(WindowTest, TheDisplaysMouseMovesThePointerOnlyWhereNobodyElseDrivesIt) {
    BuildTinyScene();
    // The same mouse events are posted in both passes, so the option itself is the expected answer
    // for both the press and the release.
    for (const bool mouseMovesPointer : {true, false}) {
        SCOPED_TRACE(mouseMovesPointer ? "the mouse is the finger" : "another drives the pointer");
        SdlBackend backend(engine);
        WindowOptions options;
        options.frames = 10;
        options.paceToDisplay = false;
        options.mouseMovesPointer = mouseMovesPointer;
        ASSERT_TRUE(backend.Open(options));
        ASSERT_TRUE(backend.RunFrame());
        SdlBackend::PostMouseForTesting(true, Vector2(20, 20));
        ASSERT_TRUE(backend.RunFrame());
        EXPECT_EQ(Input::PointerDown(), mouseMovesPointer);
        // The release is posted after a frame of its own for the press, so that each change is
        // seen separately.
        SdlBackend::PostMouseForTesting(false, Vector2(20, 20));
        ASSERT_TRUE(backend.RunFrame());
        EXPECT_EQ(Input::PointerUp(), mouseMovesPointer);
    }
}

TEST_F(WindowTest, AWindowOfAGivenSizeIsThatSize) {
    BuildTinyScene();
    SdlBackend backend(engine);
    WindowOptions options;
    options.frames = 2;
    // A size given in the options takes the place of the default portrait shape, for the window,
    // Screen and the picture alike.
    options.width = 800;
    options.height = 500;
    options.paceToDisplay = false;
    ASSERT_TRUE(backend.Open(options));
    RgbaImage frame;
    ASSERT_TRUE(backend.RunFrame(&frame));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 500);
    EXPECT_EQ(frame.width, 800);
}

// The green image reaches out of its mask on the right; only the part inside is painted.
TEST_F(WindowTest, AMaskCutsWhatLiesBelowItToItsRectangle) {
    BuildTinyScene();
    // Hiding the scene's own image leaves the masked one as the only green on screen.
    image->gameObject()->SetActive(false);
    Transform* canvas = World::Current().Find("Canvas")->transform();
    RectTransform* mask = UiBuilder::MakeElement("Mask", canvas, Rect(20, 500, 100, 100));
    mask->gameObject()->AddComponent<RectMask>();
    // Twice as wide as its mask, so the right half, layout units 100 to 200, must be cut away.
    Image* wide = UiBuilder::MakeImage("Wide", mask->transform(), Rect(0, 0, 200, 100));
    wide->SetColor(Color::green());
    const RgbaImage shot = Screenshot(2);
    ASSERT_GT(shot.width, 0);
    // Read after the screenshot, since the place in pixels depends on the size the window got.
    const Rect masked = mask->ScreenRect();
    const float y = masked.center().y;
    ExpectColor(PixelAt(shot, Vector2(masked.xMax() - 3.0f, y)), Color::green(), 1, "inside");
    // Three pixels past the mask's edge still lie within the wide image, so seeing sky there shows
    // that the mask did the cutting.
    ExpectColor(PixelAt(shot, Vector2(masked.xMax() + 3.0f, y)), kSky, 2, "outside the mask");
}

// F9 asks once for a bug report; a held key's repeats ask nothing more.
TEST_F(WindowTest, F9AsksOnceForABugReport) {
    BuildTinyScene();
    SdlBackend backend(engine);
    WindowOptions options;
    options.frames = 10;
    options.paceToDisplay = false;
    int asked = 0;
    options.onReportKey = [&asked] { ++asked; };
    ASSERT_TRUE(backend.Open(options));
    // The flag marks a repeat: one fresh press and two repeats are waiting when the frame runs,
    // and only the first may count.
    SdlBackend::PostReportKeyForTesting(false);
    SdlBackend::PostReportKeyForTesting(true);
    SdlBackend::PostReportKeyForTesting(true);
    ASSERT_TRUE(backend.RunFrame());
    EXPECT_EQ(asked, 1);
}

// A replay shown in the window runs the recorded frame times and keeps the recorded screen,
// whatever size the window has; the window is asked to take the screen's size.
TEST_F(WindowTest, AReplayInTheWindowKeepsTheScreenAndTheFrameTimesItIsGiven) {
    BuildTinyScene();
    SdlBackend backend(engine);
    WindowOptions options;
    options.frames = 10;
    options.width = 400;
    options.height = 700;
    options.paceToDisplay = false;
    // With this off, the window's size no longer sets Screen, so neither the 400 x 700 asked for
    // above nor a later resize may change it.
    options.screenFollowsWindow = false;
    std::vector<float> measured;
    // Receives the time the backend measured and returns the time the engine is to use, so every
    // frame advances by 0.0125 however long it really took.
    options.frameTime = [&measured](float seconds) {
        measured.push_back(seconds);
        return 0.0125f;
    };
    // Set before Open, so that the recorded size is already in place when the window appears.
    Screen::SetSize(300, 500);
    ASSERT_TRUE(backend.Open(options));
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(backend.RunFrame());
        EXPECT_EQ(Screen::width(), 300);
        EXPECT_EQ(Screen::height(), 500);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0125f);
    }
    // One call for each of the five frames: none is skipped and none asked for twice.
    EXPECT_EQ(measured.size(), 5u);
    EXPECT_EQ(backend.windowRect().width, 300) << "the window is asked to take the screen's size";
    EXPECT_EQ(backend.windowRect().height, 500);
}

}  // namespace
