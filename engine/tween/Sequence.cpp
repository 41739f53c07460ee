/*
 * Turns the chained calls into edits of the shared SequenceCore. Each call first asks Body for a
 * usable core and only warns when there is none. Where a tween is added, Child checks it after
 * that, so a dead sequence hides a dead tween while a live one throws for it.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/tween/SequenceCore.h"

namespace Engine {

namespace {
std::shared_ptr<SequenceCore> Body(const Sequence& sequence) {
    auto core = std::dynamic_pointer_cast<SequenceCore>(sequence.core());
    if (!core || core->killed) {
        Log::Warning("Sequence: adding to a sequence that is empty or no longer running");
        return nullptr;
    }
    // Only a warning: the edit still goes through.
    if (core->Started()) Log::Warning("Sequence: changed after it started playing");
    return core;
}

std::shared_ptr<TweenCore> Child(const Tween& tween) {
    auto child = tween.core();
    // Thrown before anything is inserted, so the sequence's timeline is unchanged.
    if (!child || child->killed) throw std::invalid_argument("Sequence: the tween is empty or no longer running");
    return child;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto body = Body(*this)) body->Insert(body->AppendTime(), Child(tween));
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (auto body = Body(*this)) body->Insert(body->LastStartTime(), Child(tween));
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto body = Body(*this)) body->Insert(atSeconds, Child(tween));
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // A negative or NaN interval counts as zero, because the comparison is false for both.
    if (auto body = Body(*this)) body->ExtendTo(body->AppendTime() + (seconds > 0.0f ? seconds : 0.0f));
    return *this;
}
Sequence& Sequence::AppendCallback(Callback fn) {
    if (auto body = Body(*this)) body->InsertCallback(body->AppendTime(), std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, Callback fn) {
    if (auto body = Body(*this)) body->InsertCallback(atSeconds, std::move(fn));
    return *this;
}

}  // namespace Engine
