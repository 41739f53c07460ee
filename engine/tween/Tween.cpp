/*
 * Turns each call on a handle into a change or a reading of the shared TweenCore, which the handle
 * holds only weakly. Setters and controls go through Live(), which filters out killed cores;
 * IsComplete, Elapsed and Duration lock the core directly and so still answer for a killed one
 * that is not freed yet. Kill, Complete and Restart leave a nested tween alone, because its
 * sequence drives its position.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/SequenceCore.h"

namespace Engine {

std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = core_.lock();
    if (!core || core->killed) return nullptr;
    return core;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Live()) c->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // A negative or NaN delay fails the comparison and becomes 0.
    if (auto c = Live()) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Live()) {
        if (loops < -1 || loops == 0) {
            Log::Warning("Tween: loops must be -1 (endless) or at least 1; playing once");
            loops = 1;
        }
        // Runs after the range test, so -3 has already become 1 and only -1 is caught here. An
        // endless child would have an infinite length that no sequence could cover.
        if (c->nested && loops < 0) {
            Log::Warning("Tween: a tween inside a sequence cannot loop forever");
            loops = 1;
        }
        c->loops = loops;
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto c = Live()) c->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetTarget(const Object& target) {
    if (auto c = Live()) {
        c->target.key = &target;
        c->target.line = target.lifeline();
    }
    return *this;
}
Tween& Tween::SetTarget(const void* key) {
    if (auto c = Live()) c->target.key = key;
    return *this;
}
Tween& Tween::OnStart(Callback fn) {
    if (auto c = Live()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    if (auto c = Live()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    if (auto c = Live()) c->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    if (auto c = Live()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Live();
    if (!c) return;
    if (c->nested) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    // Completion comes before the killed flag, because Goto returns at its first check of killed
    // and would skip the remaining callbacks.
    if (complete && !c->IsComplete()) c->Complete();
    c->killed = true;
    // The system skips nested tweens in its own kills, so the sequence has to pass the kill on to
    // its children.
    if (auto* sequence = dynamic_cast<SequenceCore*>(c.get())) sequence->KillChildren();
}

void Tween::Complete() {
    auto c = Live();
    if (!c || c->nested) return;
    c->Complete();
}

void Tween::Pause() {
    if (auto c = Live()) c->paused = true;
}
void Tween::Play() {
    if (auto c = Live()) c->paused = false;
}
void Tween::Restart() {
    auto c = Live();
    if (!c || c->nested) return;
    c->Rewind();
    c->paused = false;
}

bool Tween::IsActive() const {
    auto c = Live();
    return c && !c->IsComplete();
}
bool Tween::IsPlaying() const {
    auto c = Live();
    return c && !c->IsComplete() && !c->paused;
}
bool Tween::IsComplete() const {
    auto c = core_.lock();
    return c && c->IsComplete();
}
float Tween::Elapsed() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->Position()) : 0.0f;
}
float Tween::Duration(bool includeLoops) const {
    auto c = core_.lock();
    if (!c) return 0.0f;
    return includeLoops ? static_cast<float>(c->TotalLength()) : c->duration;
}

}  // namespace Engine
