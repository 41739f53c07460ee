#pragma once
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace Engine {

enum class LoopType : std::uint8_t {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop plays backwards
};

// The timeline of one tween or sequence: delay, duration, loops and the
// callbacks. Subclasses only say what a progress value means (Apply) and what
// to capture when the tween first starts (CaptureStart). Positions are kept
// in double seconds so an infinite loop stays exact over a long session.
class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Options. Loops: 1 plays once, -1 loops forever.
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;

    Callback onStart;
    Callback onUpdate;
    Callback onStepComplete;
    Callback onComplete;

    TweenTarget target;

    // Moves the timeline to `position` seconds from creation (delay included),
    // applying the value there. Going forward fires start, update, step and
    // completion callbacks as they are crossed; going backward fires none.
    void Goto(double position);
    // Back to the beginning: the start value is put back when it was already
    // captured, and the delay plays again.
    void Rewind();
    // Jumps to the end and fires the completion. An endless tween ends at the
    // end of its current loop.
    void Complete();

    double Position() const { return position_; }
    // Delay plus all loops; infinity for endless loops.
    double TotalLength() const;
    bool Started() const { return started_; }
    bool IsComplete() const { return complete_; }
    int CompletedLoops() const { return completedLoops_; }

    // Book-keeping of the tween system.
    bool killed = false;
    bool nested = false;  // owned and driven by a sequence

protected:
    TweenCore() = default;
    // Called once, when the delay has elapsed, before the first Apply.
    virtual void CaptureStart() {}
    // t is the linear progress of the current loop direction (0..1), eased is
    // the eased value of t. Apply must put the exact end value at eased == 1
    // and the exact start value at eased == 0.
    virtual void Apply(float t, float eased) = 0;
    // Sequences rewind their children before a restarting loop plays again.
    virtual void OnRewind() {}

private:
    void ApplyLoop(int loopIndex, double local);

    double position_ = 0.0;
    int completedLoops_ = 0;
    bool started_ = false;
    bool complete_ = false;
};

}  // namespace Engine
