/*
 * Moves one timeline and decides which loop, value and callbacks a new position means. Goto is the
 * core: it splits the position into delay, finished loops and time within the loop, and ApplyLoop
 * turns that into progress for the subclass's Apply. Rewind and Complete work on the same
 * position, loop count and flags. A callback may kill the tween, so killed is tested again before
 * going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// An endless loop that falls this many loops behind (a long hitch) skips ahead
// instead of replaying every loop it missed.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

double TweenCore::TotalLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

void TweenCore::ApplyLoop(int loopIndex, double local) {
    float t = duration > 0.0f ? static_cast<float>(local / duration) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // The flip comes before easing, so a backward loop retraces the forward curve: a quarter into
    // loop 1, t = 0.25 becomes 0.75.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1.0f - t;
    Apply(t, EaseValue(ease, t));
}

void TweenCore::Goto(double to) {
    if (!target.Alive()) return;
    const double total = TotalLength();
    to = std::clamp(to, 0.0, total);
    const double from = position_;
    // An unstarted tween passes even without movement, so Goto(0) with no delay still captures the
    // start and fires onStart.
    if (to == from && started_) return;
    position_ = to;

    const bool endless = loops < 0;
    const int loopCount = endless ? 0 : std::max(loops, 1);
    const double length = duration;

    if (to < from) {
        // Backwards, as a sequence plays its children when it yoyos: values only.
        complete_ = false;
        // Back inside the delay the start value is shown, but started_ stays set, so going forward
        // again neither recaptures it nor repeats onStart.
        if (to < delay || !started_) {
            completedLoops_ = 0;
            if (started_) ApplyLoop(0, 0.0);
            return;
        }
        const double p = to - delay;
        int loop = length > 0.0 ? static_cast<int>(std::floor(p / length)) : 0;
        if (!endless) loop = std::min(loop, loopCount - 1);
        completedLoops_ = loop;
        ApplyLoop(loop, p - loop * length);
        return;
    }

    if (complete_ || to < delay) return;
    if (!started_) {
        started_ = true;
        CaptureStart();
        if (onStart) onStart();
        if (killed) return;
    }

    const double p = to - delay;
    int reached;
    if (length <= 0.0) {
        reached = endless ? 1 : loopCount;
    } else if (!endless && p >= length * loopCount) {
        reached = loopCount;
    } else {
        reached = static_cast<int>(std::floor(p / length));
    }
    // With 100 loops missed, skip is 99 & ~1 = 98, leaving two to play; with 101 it is 100,
    // leaving one.
    if (endless && reached - completedLoops_ > kMaxLoopsPerStep) {
        // Keep the parity so a yoyo stays in phase.
        const int skip = (reached - completedLoops_ - 1) & ~1;
        completedLoops_ += skip;
    }

    // Every crossed loop lands on its exact end first. With 1 s loops, going from 0.5 to 2.25 ends
    // loops 0 and 1, then applies 0.25 s of loop 2 with a single onUpdate.
    while (completedLoops_ < reached) {
        ApplyLoop(completedLoops_, length);
        ++completedLoops_;
        const bool finished = (!endless && completedLoops_ >= loopCount) || length <= 0.0;
        if (finished) {
            complete_ = true;
            if (onUpdate) onUpdate();
            if (killed) return;
            if (onStepComplete) onStepComplete();
            if (killed) return;
            if (onComplete) onComplete();
            return;
        }
        if (onStepComplete) onStepComplete();
        if (killed) return;
        if (loopType == LoopType::Restart) OnRewind();
    }

    ApplyLoop(completedLoops_, p - completedLoops_ * length);
    if (onUpdate) onUpdate();
}

void TweenCore::Rewind() {
    position_ = 0.0;
    completedLoops_ = 0;
    complete_ = false;
    // started_ is kept, so a replay uses the start value captured the first time.
    if (started_ && target.Alive()) {
        OnRewind();
        ApplyLoop(0, 0.0);
    }
}

void TweenCore::Complete() {
    if (complete_ || !target.Alive()) return;
    // A finite tween goes through Goto, so onStepComplete fires for each loop still left; the
    // endless path below fires none.
    if (loops >= 0) {
        Goto(TotalLength());
        return;
    }
    if (!started_) {
        started_ = true;
        CaptureStart();
        if (onStart) onStart();
        if (killed) return;
    }
    ApplyLoop(completedLoops_, duration);
    complete_ = true;
    if (onUpdate) onUpdate();
    if (killed) return;
    if (onComplete) onComplete();
}

}  // namespace Engine
