#pragma once

#include <cstdint>

// The frame clock. Game time (deltaTime, time) is the real step, capped at maximumDeltaTime and
// multiplied by timeScale; unscaled values ignore both. During physics steps deltaTime reads as
// the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    // A smoothed deltaTime that equals it exactly while frames are steady.
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float time() { return static_cast<float>(timeAsDouble()); }
    static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static std::uint64_t frameCount();
};

// The state behind Time, owned by the engine and advanced once per frame.
struct TimeState {
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kSmoothing = 0.2f;

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
    bool smoothingStarted = false;

    void Advance(float unscaledStep);
};
