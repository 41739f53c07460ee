#pragma once
#include <memory>

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

namespace Engine {

// Another clock's readings moved by a fixed span: a world that starts as if
// that much time had passed (the runner's "away" launch). Frames reach the
// wrapped clock, so a clock that moves with them still does.
class OffsetClock final : public Clock {
public:
    // Throws std::invalid_argument without a clock.
    OffsetClock(std::unique_ptr<Clock> inner, TimeSpan offset);

    DateTime Now() const override { return inner_->Now() + offset_; }
    DateTime UtcNow() const override { return inner_->UtcNow() + offset_; }
    void OnFrame(float dt) override { inner_->OnFrame(dt); }

    TimeSpan offset() const { return offset_; }
    const Clock& inner() const { return *inner_; }

private:
    std::unique_ptr<Clock> inner_;
    TimeSpan offset_;
};

}  // namespace Engine
