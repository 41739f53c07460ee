#pragma once
#include <functional>
#include <memory>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// Handle to a running tween or sequence. Empty or dead handles are harmless:
// setters do nothing and queries answer as for a finished tween, so game code
// may keep one in a field and call Kill() on it at any time.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: 1 plays once, -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time (keeps going at time scale 0).
    Tween& SetUpdate(bool unscaledTime);
    // What KillTarget finds it by; an engine object also ends it silently
    // when destroyed.
    Tween& SetTarget(const Object& target);
    Tween& SetTarget(const void* key);
    Tween& OnStart(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnStepComplete(Callback fn);
    Tween& OnComplete(Callback fn);

    // Kill() stops where it is and never calls the completion; Kill(true)
    // jumps to the end and completes first.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and the delay, playing.
    void Restart();

    // Alive: not killed and not finished.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played so far, delay included.
    float Elapsed() const;
    // One loop, or all loops (infinity for endless loops) with the delay.
    float Duration(bool includeLoops = true) const;

    std::shared_ptr<TweenCore> core() const { return core_.lock(); }
    bool operator==(const Tween& other) const { return core() == other.core(); }

private:
    std::shared_ptr<TweenCore> Live() const;
    std::weak_ptr<TweenCore> core_;
};

}  // namespace Engine
