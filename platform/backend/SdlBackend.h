#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/SdlOverlays.h"
#include "platform/backend/SdlPointerRouter.h"
#include "platform/backend/WindowPlacement.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RgbaImage.h"

class Engine;
class GlRenderer;
struct SDL_Window;
struct SDL_TouchFingerEvent;

struct WindowOptions {
    std::string title = "tavoro";
    // Frames to run before returning; 0 runs until the player closes the window.
    int frames = 0;
    // The window's size in pixels, as given; 0 by 0 takes about 405 x 810, turned for the
    // orientation the scene asks for and shrunk to fit the display.
    int width = 0;
    int height = 0;
    // Seconds each frame advances the game; 0 takes the real time the frame took.
    float fixedFrameTime = 0.0f;
    // Waits for the display's refresh (or sleeps to its rate where the driver cannot wait), so
    // the game runs at the display's rate rather than as fast as the machine can draw.
    bool paceToDisplay = true;
    // The display's mouse moves the pointer. A run whose pointer another drives (the autoplay
    // bot, a test's injected taps) turns it off: a mouse resting where a window opens, turns or
    // closes sends motions nobody made, which could drag the bot's press off its button.
    bool mouseMovesPointer = true;
    // When set, the last frame is written here as a PNG picture.
    std::filesystem::path screenshot;
    // Runs before every frame: the autoplay bot decides its pointer moves here.
    std::function<void()> beforeFrame;
    // Runs once the first frame is on screen: what can wait for it (the sound device) starts.
    std::function<void()> afterFirstFrame;
    // Runs after every frame with the real seconds it took to put on screen.
    std::function<void(double seconds)> afterFrame;
    // Runs when the platform says the game is about to go to the background or be ended (as
    // Android does): the last moment to save.
    std::function<void()> onEnterBackground;
    // Runs at the player's first press, a touch or a click: a browser lets a page make sound
    // only from then on.
    std::function<void()> onFirstPress;
    // When set, takes the seconds the frame is to advance (the real or the fixed time) and
    // returns the seconds it does advance: a recording keeps them to whole microseconds, a
    // replay gives the recorded ones instead.
    std::function<float(float seconds)> frameTime;
    // The screen takes the window's size. A replay shown in the window turns it round: the
    // screen keeps the recorded size, and the window is asked to take it.
    bool screenFollowsWindow = true;
    // Runs when the player presses F9: the run writes what it keeps of its input as a replay.
    std::function<void()> onReportKey;
    // Runs when a click works an overlay's control (closes an ad or the leaderboards), which
    // the game beneath never sees.
    std::function<void(SdlOverlays::Control control)> onOverlayClick;
    // Runs once the run is over and the window closed, with the exit code. In a page the frames
    // go on as the browser's animation frames after RunWindowed has returned, so what comes
    // after the last frame (the last save) belongs here.
    std::function<void(int code)> afterLastFrame;
};

// The window front end: the game in a resizable SDL2 window drawn with OpenGL 3.3 (in a page:
// the canvas, with OpenGL ES 3.0, which is WebGL 2), the first finger on the screen or the
// mouse's left button as the primary pointer, the test ads and leaderboards drawn over the
// game. On the desktop the window takes the orientation the scene asks for, about 405 x 810 in
// portrait and turned for landscape, and follows it when a scene turns the screen: turned about
// its top-left corner, kept on the display, and back in the player's own shape when it turns
// upright again; a page follows the browser's size, and while a landscape scene meets a page
// taller than wide (or, on a phone, an upright scene a wide page) the page asks the player to
// turn the phone and the game waits. Closing the window, pressing Escape, SIGTERM or SIGINT
// ends the run.
class SdlBackend {
public:
    static constexpr int kPortraitWidth = 405;
    static constexpr int kPortraitHeight = 810;

    explicit SdlBackend(Engine& engine);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Whether a window can be opened here at all: false when SDL finds no video driver. Without
    // a display SDL may still draw off screen, which serves screenshots and tests. The video
    // system found is kept running for the window that follows, so it starts only once.
    static bool DisplayAvailable();
    // Whether a window a player can see opens here: false when only the drivers that draw into
    // memory are left.
    static bool VisibleDisplayAvailable();

    // Gives the screen the size the first scene is to be laid out for, before the window opens:
    // the asked size (0 by 0 leaves the screen as it is); in a page the canvas's, in the shape
    // the game's screen has on a phone, which the player turns to match.
    static void SizeScreenForFirstScene(int width, int height);

    // Opens the window and hooks the drawing into the engine's frame; false, with a log line,
    // when there is no display or no OpenGL 3.3. A run without a frame count (play until the
    // window closes) needs a display a player can see.
    bool Open(const WindowOptions& options);
    bool isOpen() const { return window_ != nullptr; }

    // Handles the window's events, runs one engine frame and shows it; when capture is given it
    // receives the frame as drawn. False once the window has been asked to close; the frame
    // is not run then.
    bool RunFrame(RgbaImage* capture = nullptr);

    // What the platform says about the app's life, as Android sends it through SDL.
    enum class LifeEvent { WillEnterBackground, Terminating };
    // Queues the event where SDL's own go, so the next RunFrame handles it as it would the
    // platform's.
    static void PostForTesting(LifeEvent event);
    // Queues a finger's event as SDL reports a touch: the finger (x and y from 0 to 1 across the
    // window), followed for a press or a lift by the mouse button event SDL makes of it, which
    // lands at mouseEcho (window units).
    enum class Touch { Down, Move, Up };
    static void PostTouchForTesting(Touch touch, std::int64_t finger, float x, float y,
                                    Vector2 mouseEcho);
    // Queues the display mouse's left button going down or up at a point (window units).
    static void PostMouseForTesting(bool down, Vector2 at);
    // Queues a press of F9, the bug report's key, or, with `repeat`, the repeat of one held.
    static void PostReportKeyForTesting(bool repeat);

    // Whether the game waits for the player to turn the screen (a landscape scene in a page
    // taller than wide, an upright one in a wide page on a phone); the page says so meanwhile.
    // Never on the desktop, whose window turns.
    bool WaitsForTurn();

    // Where the window stands on the desktop, in window units.
    WindowRect windowRect() const;
    // The part of the window's display a window may use (without the desktop's own bars), less
    // the window's frame, so its title bar stays within reach too; empty where SDL cannot tell.
    WindowRect usableArea() const;

    // The real seconds the last RunFrame took from its start to the frame on screen.
    double lastFrameSeconds() const { return lastFrameSeconds_; }
    const GlRenderer& renderer() const { return *renderer_; }

private:
    void Close();
    bool PumpEvents();
    bool MouseIsPointer(std::uint32_t mouseId) const;
    void Press(float windowX, float windowY);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void FollowOrientation();
#ifndef __EMSCRIPTEN__
    void TurnWindow();
#endif
    void FollowWindowSize();
    void FollowScreenSize(int windowWidth);
    float NextFrameTime();
    float MeasuredFrameTime();
    void WaitForDisplayRate(std::uint64_t frameStart) const;
    void Draw();

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    SdlOverlays overlays_;
    SdlPointerRouter pointer_;
    WindowOptions options_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool videoStarted_ = false;
    bool quit_ = false;
    bool vsync_ = false;
    bool keepFrame_ = false;  // this frame is captured, so drawn where it can be read back
    bool pressed_ = false;    // the player has pressed once
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;  // the finger that is the pointer while fingerDown_
    int turnShown_ = 0;        // the page's turn message shown (PageShell::Turn; 0 is none)
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    // The screen's size the window was last asked to take, while the screen leads.
    int askedWidth_ = 0;
    int askedHeight_ = 0;
    int displayHz_ = 60;
    std::uint64_t lastFrameStart_ = 0;
    double lastFrameSeconds_ = 0.0;
};

// Runs the engine's current scene in a window until the player closes it or the asked number
// of frames has run, then writes the screenshot if one was asked for and calls afterLastFrame.
// Returns the process exit code: 0, or 1 when the window cannot open or the screenshot cannot
// be written. In a page it returns once the window is open (0) and the frames run as the
// browser's animation frames; afterLastFrame has the code then.
int RunWindowed(Engine& engine, const WindowOptions& options);
