/*
 * Adds each frame's delta to the running totals, with the scale applied only to deltaTime_ and
 * time_.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

void Time::SetTimeScale(float scale) {
    // Negating the comparison also refuses NaN.
    if (!(scale >= 0.0f) || std::isinf(scale)) throw std::invalid_argument("Time scale must be a finite value >= 0");
    timeScale_ = scale;
}

void Time::BeginFrame(float dt) {
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    time_ += static_cast<double>(deltaTime_);
    unscaledTime_ += static_cast<double>(dt);
    realtime_ += static_cast<double>(dt);
    ++frameCount_;
}

}  // namespace Engine
