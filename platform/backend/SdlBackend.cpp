#include "platform/backend/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/backend/LabelMetrics.h"
#include "platform/backend/SdlDriverAllocations.h"
#include "platform/backend/gl/GlHeaders.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StopSignals.h"

#ifdef __EMSCRIPTEN__
#include "platform/backend/web/PageShell.h"
#endif

namespace {

std::string SdlError() {
    return SDL_GetError();
}

#ifndef __EMSCRIPTEN__
constexpr float kDisplayFraction = 0.9f;  // the most of the display's height a window takes

// The window's size for the orientation, shrunk to fit the display with its shape kept.
void WindowSizeFor(ScreenOrientation orientation, int& width, int& height) {
    width = SdlBackend::kPortraitWidth;
    height = SdlBackend::kPortraitHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 &&
        static_cast<float>(height) > static_cast<float>(usable.h) * kDisplayFraction) {
        const float shrink =
            static_cast<float>(usable.h) * kDisplayFraction / static_cast<float>(height);
        width = static_cast<int>(static_cast<float>(width) * shrink);
        height = static_cast<int>(static_cast<float>(height) * shrink);
    }
    if (orientation == ScreenOrientation::LandscapeLeft) std::swap(width, height);
}
#endif

// SDL falls back to drivers that draw into memory when there is no display: good for a
// screenshot or a test, useless for playing.
bool ShowsOnScreen() {
    const std::string driver = SDL_GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy";
}

// The context the shaders are written for: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 in a
// page (WebGL 2). Both read the same shaders under their own version line.
void AskForContext() {
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL 2)";
#else
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

// A touch reaches the game as the finger it is; the press SDL makes of it for programs that
// know only the mouse would be the same tap a second time.
bool FromTouch(Uint32 mouseId) {
    return mouseId == SDL_TOUCH_MOUSEID;
}

// The guard covers the poll alone, so what our own handlers allocate for the event is still
// leak-checked.
bool NextEvent(SDL_Event& event) {
    const SdlDriverAllocations driver;
    return SDL_PollEvent(&event) != 0;
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine) : engine_(engine), pointer_(engine.input(), overlays_) {
    LabelMetrics::InstallAsTextMeasure();
}

SdlBackend::~SdlBackend() {
    Close();
}

namespace {

// Starts the video system to ask it something. One that has a display stays running for the
// rest of the process, so the window opened next (and every later question) does not start it
// again.
bool AskVideo(bool needsVisibleDisplay) {
    // SDL counts the starts of a subsystem. Once a display is found, this function keeps one start
    // for itself and skips further ones; until then each question undoes its own start. Open and
    // Close add and remove their own, so closing a window does not stop the video system kept
    // here.
    static bool kept = false;
    const SdlDriverAllocations driver;
    if (!kept && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool hasDisplay = SDL_GetNumVideoDisplays() > 0;
    if (!kept && !hasDisplay) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    kept = kept || hasDisplay;
    return hasDisplay && (!needsVisibleDisplay || ShowsOnScreen());
}

}  // namespace

bool SdlBackend::DisplayAvailable() {
    return AskVideo(false);
}

bool SdlBackend::VisibleDisplayAvailable() {
    return AskVideo(true);
}

void SdlBackend::SizeScreenForFirstScene(int width, int height) {
#ifdef __EMSCRIPTEN__
    const PageShell::Size canvas = PageShell::CanvasPixels();
    width = canvas.width;
    height = canvas.height;
    const bool screenWide = Screen::orientation() == ScreenOrientation::LandscapeLeft;
    if (PageShell::IsPhone() && (width > height) != screenWide) std::swap(width, height);
#endif
    if (width > 0 && height > 0) Screen::SetSize(width, height);
}

bool SdlBackend::Open(const WindowOptions& options) {
    Close();
    const SdlDriverAllocations driver;
    options_ = options;
    quit_ = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("window: no display to open a window on: " + SdlError());
        return false;
    }
    videoStarted_ = true;
    if (options.frames <= 0 && !ShowsOnScreen()) {
        Log::Error(std::string("window: no display to show the game on (SDL found only its ") +
                   SDL_GetCurrentVideoDriver() + " driver); set DISPLAY, or run headless");
        Close();
        return false;
    }
    AskForContext();
    orientation_ = Screen::orientation();
    int width = options.width, height = options.height;
#ifdef __EMSCRIPTEN__
    // The page's style sizes the canvas; SDL follows it (and the device's pixel ratio) as long
    // as the size asked for here differs from the style's.
    width = height = 1;
#else
    if (width <= 0 || height <= 0) WindowSizeFor(orientation_, width, height);
#endif
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error("window: cannot open a window: " + SdlError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("window: no ") + kContextName + " context: " + SdlError());
        Close();
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Initialize()) {
        Close();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser's animation frames come at the display's rate.
    vsync_ = true;
#else
    vsync_ = options.paceToDisplay && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.paceToDisplay) SDL_GL_SetSwapInterval(0);
#endif
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
        mode.refresh_rate > 0) {
        displayHz_ = mode.refresh_rate;
    }
    askedWidth_ = askedHeight_ = 0;
    overlays_.SetClickListener(options.onOverlayClick);
    FollowWindowSize();
    engine_.SetDraw([this] { Draw(); });
    lastFrameStart_ = 0;
    // A desktop driver's version starts with its number, OpenGL ES's (a page's) with its name.
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info("window: " + std::to_string(pixelWidth_) + " x " + std::to_string(pixelHeight_) +
              " pixels, " + (version.starts_with("OpenGL") ? "" : "OpenGL ") + version);
    return true;
}

// The renderer goes before its context and the context before its window. Each member is cleared
// as it is released, so a second call finds nothing to do. The draw hook is cleared only if this
// backend had started video, which leaves the engine alone when nothing was opened.
void SdlBackend::Close() {
    if (window_ || videoStarted_) engine_.SetDraw(nullptr);
    const SdlDriverAllocations driver;
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

bool SdlBackend::RunFrame(RgbaImage* capture) {
    if (!window_) return false;
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    if (!PumpEvents()) return false;
    FollowOrientation();
    FollowWindowSize();
    overlays_.Refresh(Vector2(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)));
    // Draw runs inside the engine's frame and reads this flag, so it is set first.
    keepFrame_ = capture != nullptr;
    engine_.RunFrame(NextFrameTime());
    // The picture is read before the swap, after which the back buffer's contents are undefined.
    if (capture) *capture = renderer_->Read();
    {
        const SdlDriverAllocations driver;
        SDL_GL_SwapWindow(window_);
    }
    // Measured before the sleep below, so the time leaves out that wait, though it can include one
    // inside the swap.
    lastFrameSeconds_ = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    if (options_.paceToDisplay && !vsync_) WaitForDisplayRate(frameStart);
    return true;
}

bool SdlBackend::PumpEvents() {
    SDL_Event event;
    while (NextEvent(event)) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (options_.onEnterBackground) options_.onEnterBackground();
                break;
            case SDL_APP_TERMINATING:
                if (options_.onEnterBackground) options_.onEnterBackground();
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize();
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
                if (event.key.keysym.sym == SDLK_F9 && !event.key.repeat && options_.onReportKey) {
                    options_.onReportKey();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && MouseIsPointer(event.button.which)) {
                    Press(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && MouseIsPointer(event.button.which)) {
                    pointer_.Release(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (MouseIsPointer(event.motion.which)) {
                    pointer_.Move(static_cast<float>(event.motion.x),
                                  static_cast<float>(event.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(event.tfinger);
                break;
            default:
                break;
        }
    }
    if (StopSignals::Received()) quit_ = true;
    return !quit_;
}

// While a finger is the pointer the mouse moves nothing, so a mouse resting on the window
// cannot drag the finger's press elsewhere.
bool SdlBackend::MouseIsPointer(std::uint32_t mouseId) const {
    return options_.mouseMovesPointer && !FromTouch(mouseId) && !fingerDown_;
}

void SdlBackend::Press(float windowX, float windowY) {
    if (!std::exchange(pressed_, true) && options_.onFirstPress) options_.onFirstPress();
    pointer_.Press(windowX, windowY);
}

// The first finger down is the pointer until it lifts; other fingers meanwhile are ignored.
void SdlBackend::HandleFinger(const SDL_TouchFingerEvent& finger) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const float x = finger.x * static_cast<float>(width);
    const float y = finger.y * static_cast<float>(height);
    if (finger.type == SDL_FINGERDOWN) {
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = finger.fingerId;
        Press(x, y);
        return;
    }
    if (!fingerDown_ || finger.fingerId != finger_) return;
    if (finger.type == SDL_FINGERMOTION) {
        pointer_.Move(x, y);
    } else {
        fingerDown_ = false;
        pointer_.Release(x, y);
    }
}

void SdlBackend::PostForTesting(LifeEvent event) {
    SDL_Event posted{};
    posted.type =
        event == LifeEvent::WillEnterBackground ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_TERMINATING;
    SDL_PushEvent(&posted);
}

void SdlBackend::PostTouchForTesting(Touch touch, std::int64_t finger, float x, float y,
                                     Vector2 mouseEcho) {
    SDL_Event posted{};
    posted.type = touch == Touch::Down ? SDL_FINGERDOWN
                  : touch == Touch::Up ? SDL_FINGERUP
                                       : SDL_FINGERMOTION;
    posted.tfinger.fingerId = finger;
    posted.tfinger.x = x;
    posted.tfinger.y = y;
    SDL_PushEvent(&posted);
    if (touch == Touch::Move) return;
    SDL_Event echo{};
    echo.type = touch == Touch::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    echo.button.x = static_cast<int>(mouseEcho.x);
    echo.button.y = static_cast<int>(mouseEcho.y);
    SDL_PushEvent(&echo);
}

void SdlBackend::PostMouseForTesting(bool down, Vector2 at) {
    SDL_Event posted{};
    posted.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    posted.button.button = SDL_BUTTON_LEFT;
    posted.button.x = static_cast<int>(at.x);
    posted.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&posted);
}

void SdlBackend::PostReportKeyForTesting(bool repeat) {
    SDL_Event posted{};
    posted.type = SDL_KEYDOWN;
    posted.key.keysym.sym = SDLK_F9;
    posted.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&posted);
}

void SdlBackend::FollowOrientation() {
    const ScreenOrientation asked = Screen::orientation();
    if (asked == orientation_) return;
    orientation_ = asked;
    // A page cannot turn the phone: WaitsForTurn asks the player to.
#ifndef __EMSCRIPTEN__
    TurnWindow();
#endif
}

#ifndef __EMSCRIPTEN__
// The window takes the shape the screen has turned to (the player's own shape again when it
// turns upright), kept on the display. It moves only when it would leave the display: a move
// under a still mouse is a pointer motion the player did not make.
void SdlBackend::TurnWindow() {
    const WindowRect now = windowRect();
    // The screen counts drawable pixels, the window its own units, of which a high-density
    // display has fewer.
    const double unitsPerPixel =
        pixelWidth_ > 0 ? static_cast<double>(now.width) / pixelWidth_ : 1.0;
    const int width = static_cast<int>(std::lround(Screen::width() * unitsPerPixel));
    const int height = static_cast<int>(std::lround(Screen::height() * unitsPerPixel));
    const WindowRect turned = TurnedWithin(now, width, height, usableArea());
    if (turned == now) return;
    SDL_SetWindowSize(window_, turned.width, turned.height);
    SDL_SetWindowPosition(window_, turned.x, turned.y);
}
#endif

WindowRect SdlBackend::usableArea() const {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return {};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    return {usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom};
}

WindowRect SdlBackend::windowRect() const {
    WindowRect rect;
    SDL_GetWindowPosition(window_, &rect.x, &rect.y);
    SDL_GetWindowSize(window_, &rect.width, &rect.height);
    return rect;
}

void SdlBackend::FollowWindowSize() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    pointer_.SetGeometry(windowWidth, windowHeight, pixelWidth_, pixelHeight_);
    if (!options_.screenFollowsWindow) {
        FollowScreenSize(windowWidth);
        return;
    }
    if (Screen::width() != pixelWidth_ || Screen::height() != pixelHeight_) {
        Screen::SetSize(pixelWidth_, pixelHeight_);
    }
}

// Asks the window once for each new size of the screen; a window manager that gives it another
// size leaves the picture scaled, the game as it is.
void SdlBackend::FollowScreenSize(int windowWidth) {
    if (Screen::width() == askedWidth_ && Screen::height() == askedHeight_) return;
    askedWidth_ = Screen::width();
    askedHeight_ = Screen::height();
    if (pixelWidth_ == askedWidth_ && pixelHeight_ == askedHeight_) return;
    const double unitsPerPixel =
        pixelWidth_ > 0 ? static_cast<double>(windowWidth) / pixelWidth_ : 1.0;
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(askedWidth_ * unitsPerPixel)),
                      static_cast<int>(std::lround(askedHeight_ * unitsPerPixel)));
}

// A phone's page cannot turn the phone, so the game waits for the player to, as a phone
// locked to the scene's orientation would show it: a landscape scene in a page taller than
// wide, anywhere; an upright one in a wide page, on a phone only (a computer's browser window
// is wide, and the game plays upright scenes in it as they are). Meanwhile the screen keeps the
// shape the scene asked for, so what the scene laid out for it still fits once the page turns.
bool SdlBackend::WaitsForTurn() {
#ifdef __EMSCRIPTEN__
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    PageShell::Turn turn = PageShell::Turn::None;
    if (Screen::orientation() == ScreenOrientation::LandscapeLeft) {
        if (height > width) turn = PageShell::Turn::ToLandscape;
    } else if (width > height && PageShell::IsPhone()) {
        turn = PageShell::Turn::Upright;
    }
    if (static_cast<int>(turn) != turnShown_) PageShell::ShowTurnMessage(turn);
    turnShown_ = static_cast<int>(turn);
    const bool waits = turn != PageShell::Turn::None;
    // The frame time restarts once the game goes on, so the wait counts as no game time.
    if (waits) lastFrameStart_ = 0;
    return waits;
#else
    return false;
#endif
}

float SdlBackend::NextFrameTime() {
    const float seconds = MeasuredFrameTime();
    return options_.frameTime ? options_.frameTime(seconds) : seconds;
}

float SdlBackend::MeasuredFrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t previous = std::exchange(lastFrameStart_, now);
    if (options_.fixedFrameTime > 0.0f) return options_.fixedFrameTime;
    // The first frame has no frame before it; it counts as one refresh of the display.
    if (previous == 0) return 1.0f / static_cast<float>(displayHz_);
    return static_cast<float>(static_cast<double>(now - previous) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

void SdlBackend::WaitForDisplayRate(std::uint64_t frameStart) const {
    const double period = 1.0 / displayHz_;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // The comparison keeps a negative rest out of the unsigned cast, which also drops fractions.
    // At 60 Hz a frame that took 10 ms leaves 6.67 ms and sleeps 6.
    if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
}

void SdlBackend::Draw() {
    renderer_->Draw(pixelWidth_, pixelHeight_, overlays_, keepFrame_);
}
