/*
 * Owns the world's top-level tweens and steps them once per frame. Killing only sets a flag on the
 * core; entries leave the list in the sweep that ends Advance, or in KillAll when no pass is
 * running. Callbacks run in the middle of these loops and may add or kill tweens, so the loops go
 * by index rather than by iterator.
 */
#include "engine/tween/TweenSystem.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Engine {

void TweenSystem::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::Tweens) return;
    const Time& time = world().time();
    Advance(time.deltaTime(), time.unscaledDeltaTime());
}

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
    if (tweens_.empty()) return;
    advancing_ = true;
    const std::size_t count = tweens_.size();  // later additions wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (tween->killed || tween->nested) continue;
        // Tested before the pause, so a paused tween whose target is gone is dropped too.
        if (!tween->target.Alive()) {
            tween->killed = true;
            continue;
        }
        if (tween->paused) continue;
        try {
            tween->Goto(tween->Position() + (tween->unscaled ? unscaledDelta : scaledDelta));
        } catch (const std::exception& error) {
            // A throwing callback would throw again every frame: drop the tween.
            Log::Exception(error, "Tween");
            tween->killed = true;
        }
        // Read after the callbacks, so a tween that restarts itself in onComplete is no longer
        // complete and stays in the list.
        if (tween->IsComplete()) tween->killed = true;
    }
    advancing_ = false;
    // A nested tween leaves the list but lives on through the sequence's own shared_ptr.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

Tween TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) throw std::invalid_argument("TweenSystem::Add: empty tween");
    Tween handle{tween};
    tweens_.push_back(std::move(tween));
    return handle;
}

int TweenSystem::KillTarget(const void* key, bool complete) {
    // Tweens without a target have a null key, so a null search would match all of them.
    if (key == nullptr) return 0;
    int killed = 0;
    // By index: completing one may start others.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the tween alive and valid while a completion callback grows the vector.
        auto tween = tweens_[i];
        if (tween->killed || tween->nested || tween->target.key != key) continue;
        Tween(tween).Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto tween = tweens_[i];
        if (tween->killed || tween->nested) continue;
        Tween(tween).Kill(complete);
        ++killed;
    }
    // Erasing during a pass would shift the entries under Advance's index and could free the tween
    // whose callback is running.
    if (!advancing_) std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
    return killed;
}

bool TweenSystem::IsTweening(const void* key) const {
    for (const auto& tween : tweens_) {
        if (!tween->killed && !tween->nested && tween->target.key == key) return true;
    }
    return false;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const auto& tween : tweens_) count += (!tween->killed && !tween->nested) ? 1 : 0;
    return count;
}

}  // namespace Engine
