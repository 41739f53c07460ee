#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// A timeline of child tweens and callbacks placed at fixed times. The sequence
// owns its children and drives them from its own position; a restarting loop
// rewinds every child to its start value before playing again.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Places a child to start at `time` seconds; the sequence grows to cover it.
    void Insert(double time, std::shared_ptr<TweenCore> child);
    void InsertCallback(double time, Callback callback);
    // Extends the sequence without content (an interval at the end).
    void ExtendTo(double length);

    // Where Append puts the next child and where Join starts its child.
    double AppendTime() const { return duration; }
    double LastStartTime() const { return lastStart_; }

    // Kills every child (no callbacks); used when the sequence is killed.
    void KillChildren();

protected:
    void Apply(float t, float eased) override;
    void OnRewind() override;

private:
    struct Child {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    struct TimedCallback {
        double time;
        Callback fn;
        bool fired;
    };
    std::vector<Child> children_;
    std::vector<TimedCallback> callbacks_;
    double lastTime_ = 0.0;
    double lastStart_ = 0.0;
};

}  // namespace Engine
