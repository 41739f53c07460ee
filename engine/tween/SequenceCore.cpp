/*
 * Plays child tweens and callbacks from one timeline in seconds. The insert methods place items
 * and grow duration; Apply turns eased progress into a time and compares it with lastTime_ to
 * choose between playing forwards and backwards. lastTime_ and the fired flags carry state between
 * calls, and OnRewind resets both.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"

namespace Engine {

void SequenceCore::Insert(double time, std::shared_ptr<TweenCore> child) {
    if (!child) throw std::invalid_argument("Sequence: empty tween");
    if (child.get() == this) throw std::invalid_argument("Sequence: a sequence cannot contain itself");
    if (child->nested) throw std::invalid_argument("Sequence: tween already belongs to a sequence");
    if (child->loops < 0) {
        Log::Warning("Sequence: an endless child tween plays one loop inside a sequence");
        child->loops = 1;
    }
    time = std::max(0.0, time);
    child->nested = true;
    lastStart_ = time;
    // Children may overlap, so the end is a maximum: duration 2.5 with a 2 second child at 1
    // becomes 3.
    duration = std::max(duration, static_cast<float>(time + child->TotalLength()));
    children_.push_back(Child{time, std::move(child)});
}

void SequenceCore::InsertCallback(double time, Callback callback) {
    if (!callback) throw std::invalid_argument("Sequence: empty callback");
    time = std::max(0.0, time);
    lastStart_ = time;
    duration = std::max(duration, static_cast<float>(time));
    callbacks_.push_back(TimedCallback{time, std::move(callback), false});
}

// lastStart_ stays as it was, since an interval starts nothing.
void SequenceCore::ExtendTo(double length) {
    duration = std::max(duration, static_cast<float>(length));
}

void SequenceCore::KillChildren() {
    for (auto& child : children_) {
        child.tween->killed = true;
        if (auto* nestedSequence = dynamic_cast<SequenceCore*>(child.tween.get())) nestedSequence->KillChildren();
    }
}

void SequenceCore::Apply(float /*t*/, float eased) {
    const double time = eased >= 1.0f ? static_cast<double>(duration) : static_cast<double>(eased) * duration;
    if (time >= lastTime_) {
        lastTime_ = time;
        for (auto& child : children_) {
            // A child or callback may kill the sequence, so the flag is read again before each
            // step.
            if (killed) return;
            if (time >= child.start && !child.tween->killed) child.tween->Goto(time - child.start);
        }
        for (auto& callback : callbacks_) {
            if (killed) return;
            if (!callback.fired && callback.time <= time) {
                // Marked before the call so that a nested Apply cannot fire it twice.
                callback.fired = true;
                callback.fn();
            }
        }
        return;
    }
    lastTime_ = time;
    // Reverse order means that where children write the same target, the earliest added has the
    // last word.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (!it->tween->killed && it->tween->Position() > 0.0) it->tween->Goto(std::max(0.0, time - it->start));
    }
    for (auto& callback : callbacks_) {
        // Going back to 1.5 rearms a callback at 2 but not one at 1.
        if (callback.time > time) callback.fired = false;
    }
}

void SequenceCore::OnRewind() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (!it->tween->killed) it->tween->Rewind();
    }
    for (auto& callback : callbacks_) callback.fired = false;
    lastTime_ = 0.0;
}

}  // namespace Engine
