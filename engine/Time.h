#pragma once
// Frame time as the game sees it. The engine sets these at the start of each frame;
// during fixed steps deltaTime reads the fixed step.
#include <cstdint>

namespace eng {

class Time {
public:
    static float deltaTime() { return inFixed_ ? fixedDeltaTime_ * timeScale_ : deltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void setFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    // 0 pauses scaled time; negative values are taken as 0.
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixed_; }

    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Longest frame the game clock accepts, so a stall does not jump the world.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    static void Reset();

    inline static float deltaTime_ = 0;
    inline static double time_ = 0;
    inline static float unscaledDeltaTime_ = 0;
    inline static double unscaledTime_ = 0;
    inline static double realtime_ = 0;
    inline static float fixedDeltaTime_ = 0.02f;
    inline static float timeScale_ = 1;
    inline static uint64_t frameCount_ = 0;
    inline static bool inFixed_ = false;
    inline static int targetFrameRate_ = 60;
};

}  // namespace eng
