#pragma once
#include <cstdint>

namespace Engine {

class World;

// Frame time of one world. Scaled delta = frame delta x time scale; the
// unscaled delta and real time ignore the scale. Times are in seconds.
class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Zero stops scaled time (and every scaled wait); negative is refused.
    void SetTimeScale(float scale);
    // Scaled time since start-up.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Real time since the world was created: the sum of frame deltas.
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t frameCount() const { return frameCount_; }
    // Stored only: the runner decides how fast frames come. -1 = platform default.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

private:
    friend class World;
    void BeginFrame(float dt);

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace Engine
