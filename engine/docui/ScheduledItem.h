#pragma once
#include <functional>
#include <optional>

namespace Engine::DocUi {

// An action an element runs every `intervalMs` of unscaled real time while it
// is attached to a document root: first at the first frame it is attached,
// then each time the interval has passed since its last run.
class ScheduledItem {
public:
    ScheduledItem(std::function<void()> action, long intervalMs) : action_(std::move(action)), intervalMs_(intervalMs) {}

    long intervalMs() const { return intervalMs_; }
    bool isActive() const { return active_; }
    void Pause() { active_ = false; }
    void Resume() { active_ = true; }

    // Runs the action when it is due at `nowMs`.
    void Tick(double nowMs);

private:
    std::function<void()> action_;
    long intervalMs_;
    bool active_ = true;
    std::optional<double> lastRunMs_;
};

}  // namespace Engine::DocUi
