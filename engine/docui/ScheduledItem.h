#pragma once
#include <functional>
#include <optional>

namespace Engine::DocUi {

// Which frame time an every-frame item is handed.
enum class FrameTime { Scaled, Unscaled };

// An action an element runs while it is attached to a document root: either
// every `intervalMs` of unscaled real time (first at the first frame it is
// attached, then each time the interval has passed since its last run), or
// every frame until its condition holds (asked before each run), handed the
// frame time it asked for.
class ScheduledItem {
public:
    ScheduledItem(std::function<void()> action, long intervalMs) : action_(std::move(action)), intervalMs_(intervalMs) {}
    ScheduledItem(std::function<void(float)> frameAction, std::function<bool()> until, FrameTime time)
        : frameAction_(std::move(frameAction)), until_(std::move(until)), time_(time) {}

    long intervalMs() const { return intervalMs_; }
    bool isActive() const { return active_; }
    void Pause() { active_ = false; }
    void Resume() { active_ = true; }
    // False once an every-frame item's condition has held: it never runs again.
    bool isRunning() const { return !finished_; }

    // Runs the action when it is due at `nowMs`.
    void Tick(double nowMs, float scaledDelta, float unscaledDelta);

private:
    std::function<void()> action_;
    std::function<void(float)> frameAction_;
    std::function<bool()> until_;
    FrameTime time_ = FrameTime::Unscaled;
    long intervalMs_ = 0;
    bool active_ = true;
    bool finished_ = false;
    std::optional<double> lastRunMs_;
};

}  // namespace Engine::DocUi
