// Timeline maths of single tweens and sequences, driven directly (no world).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ValueTween.h"

namespace Engine {
namespace {

// A plain float as a tween target. The lambdas hold this, so the box must stay where it is and
// outlive the tweens made from it. No start value is passed: a tween reads it through the getter.
struct FloatBox {
    float value = 0.0f;
    std::shared_ptr<ValueTween<float>> To(float end, float seconds) {
        return std::make_shared<ValueTween<float>>([this] { return value; }, [this](const float& v) { value = v; },
                                                   end, seconds);
    }
};

// Goto takes a position counted from the tween's beginning, not a step, so a second call to
// Advance asks for the early times again. The 1e-9 keeps the last step when the summed t lands
// just above seconds: 0.25 s gives 15 steps of 1/60.
void Advance(TweenCore& tween, double seconds, double step = 1.0 / 60.0) {
    for (double t = step; t <= seconds + 1e-9; t += step) tween.Goto(t);
}

TEST(EaseTest, EndsAreExactAndBackOvershoots) {
    for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                      Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack,
                      Ease::InOutBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // The wide band, -0.1 to 1.1, leaves room for curves that swing outside 0 to 1; the narrow
        // one on the next line catches a curve that jumps only at its end.
        EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 0.6f);
        EXPECT_NEAR(EaseValue(ease, 0.9999f), 1.0f, 0.01f);
    }
    float peak = 0.0f;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    // Worked values: (1 - cos(pi / 4)) / 2 = 0.1464466 for the sine, and 1 - (1 - 0.5)^2 = 0.75
    // for the quadratic.
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

TEST(TweenTimelineTest, DelayCapturesStartWhenItEnds) {
    FloatBox box;
    auto tween = box.To(10.0f, 1.0f);
    tween->delay = 0.5f;
    tween->ease = Ease::Linear;
    tween->Goto(0.25);
    box.value = 4.0f;  // changed during the delay: the tween starts from here
    // Position 1.0 less the delay of 0.5 is half of the one-second tween, so the box has gone half
    // of the way from 4 to 10, which is 7.
    tween->Goto(1.0);
    EXPECT_FLOAT_EQ(box.value, 4.0f + 6.0f * 0.5f);
    tween->Goto(1.5);
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_TRUE(tween->IsComplete());
}

TEST(TweenTimelineTest, CallbacksFireInOrderOncePerCrossing) {
    FloatBox box;
    auto tween = box.To(1.0f, 0.5f);
    // Three loops of 0.5 s end at 0.5, 1.0 and 1.5. The jump from 0.1 to 1.7 passes all three
    // ends, and the later move to 2.0 must add no further calls.
    tween->loops = 3;
    tween->loopType = LoopType::Yoyo;
    std::vector<std::string> calls;
    tween->onStart = [&] { calls.push_back("start"); };
    tween->onStepComplete = [&] { calls.push_back("step"); };
    tween->onComplete = [&] { calls.push_back("complete"); };
    tween->Goto(0.1);
    tween->Goto(1.7);  // one large jump crosses every loop end
    tween->Goto(2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "step", "complete"}));
    EXPECT_EQ(box.value, 1.0f);  // three yoyo loops end forward
}

TEST(TweenTimelineTest, YoyoEvenLoopsEndOnStartValue) {
    FloatBox box;
    box.value = 2.0f;
    auto tween = box.To(6.0f, 0.25f);
    tween->loops = 2;
    tween->loopType = LoopType::Yoyo;
    tween->ease = Ease::Linear;
    Advance(*tween, 0.25);
    EXPECT_EQ(box.value, 6.0f);
    // Half way through the second leg, which runs backwards: 6 - 4 * 0.5 = 4.
    tween->Goto(0.375);
    EXPECT_FLOAT_EQ(box.value, 4.0f);
    // The two loops last 0.5 s, so the final position lies beyond the end and the value must rest
    // on the start, 2.
    Advance(*tween, 0.6);
    EXPECT_EQ(box.value, 2.0f);
    EXPECT_TRUE(tween->IsComplete());
}

TEST(TweenTimelineTest, EndlessLoopNeverCompletesAndCompleteStops) {
    FloatBox box;
    auto tween = box.To(60.0f, 0.5f);
    tween->loops = -1;
    tween->loopType = LoopType::Yoyo;
    bool completed = false;
    tween->onComplete = [&] { completed = true; };
    float highest = 0.0f;
    // 1200 frames are 20 s, which is 40 loops of 0.5 s. The range is checked on each frame, so an
    // overshoot at any turn is caught.
    for (int frame = 1; frame <= 60 * 20; ++frame) {
        tween->Goto(frame / 60.0);
        highest = std::max(highest, box.value);
        ASSERT_GE(box.value, 0.0f);
    }
    EXPECT_LE(highest, 60.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tween->CompletedLoops(), 40);
    // An endless tween has no end to reach by time; Complete ends it at once and still fires
    // onComplete.
    tween->Complete();
    EXPECT_TRUE(completed);
}

TEST(TweenTimelineTest, ZeroDurationCompletesOnFirstStep) {
    FloatBox box;
    auto tween = box.To(3.0f, 0.0f);
    int completed = 0;
    tween->onComplete = [&] { ++completed; };
    // With no length there is no fraction of the way to work out, so the first Goto must land on
    // the end value. The second must not report completion again.
    tween->Goto(1.0 / 60.0);
    tween->Goto(2.0 / 60.0);
    EXPECT_EQ(box.value, 3.0f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTimelineTest, WholeNumberTweenRounds) {
    int value = 0;
    ValueTween<int> tween([&] { return value; }, [&](const int& v) { value = v; }, 100, 1.0f);
    tween.ease = Ease::Linear;
    // 0.333 of the way to 100 is 33.3, which the whole number holds as 33.
    tween.Goto(0.333);
    EXPECT_EQ(value, 33);
    tween.Goto(1.0);
    EXPECT_EQ(value, 100);
}

TEST(SequenceTimelineTest, AppendJoinAndCallbacksPlayInOrder) {
    FloatBox a;
    FloatBox b;
    SequenceCore sequence;
    std::vector<std::string> calls;
    auto first = a.To(1.0f, 0.5f);
    first->ease = Ease::Linear;
    first->onComplete = [&] { calls.push_back("first"); };
    sequence.Insert(sequence.AppendTime(), first);
    // LastStartTime is where the child before began, so this one runs beside it from 0 to 0.25.
    // AppendTime stays at 0.5, the end of the longer child, where the callback and the second
    // tween go.
    auto joined = b.To(2.0f, 0.25f);
    joined->ease = Ease::Linear;
    sequence.Insert(sequence.LastStartTime(), joined);
    sequence.InsertCallback(sequence.AppendTime(), [&] { calls.push_back("callback"); });
    auto second = a.To(0.0f, 0.5f);
    second->ease = Ease::Linear;
    sequence.Insert(sequence.AppendTime(), second);
    sequence.onComplete = [&] { calls.push_back("sequence"); };
    EXPECT_DOUBLE_EQ(sequence.TotalLength(), 1.0);

    // A quarter of the first tween and half of the joined one: 1 * 0.25 and 2 * 0.5.
    sequence.Goto(0.125);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    // This step crosses the first tween's end, the callback and the second tween's start. When the
    // second tween was made a was still 0, so a start value read then would give 0 here and not
    // 0.5.
    sequence.Goto(0.75);
    EXPECT_FLOAT_EQ(a.value, 0.5f);  // the second tween started from the first's end
    EXPECT_EQ(b.value, 2.0f);
    sequence.Goto(1.0);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "callback", "sequence"}));
}

TEST(SequenceTimelineTest, RestartLoopRewindsChildrenWithoutDrift) {
    // The wobble pattern: up, down, then the other value up and down, forever.
    FloatBox a;
    FloatBox b;
    SequenceCore sequence;
    // Four tweens of 0.5 s put end to end make a loop of 2 s. Each value returns to 0 within the
    // loop, so any drift in the rewinding would show as a value outside 0 to 100.
    for (auto tween : {a.To(100.0f, 0.5f), a.To(0.0f, 0.5f), b.To(100.0f, 0.5f), b.To(0.0f, 0.5f)}) {
        tween->ease = Ease::InOutSine;
        sequence.Insert(sequence.AppendTime(), tween);
    }
    sequence.loops = -1;
    int callbacks = 0;
    sequence.InsertCallback(0.0, [&] { ++callbacks; });
    for (int frame = 1; frame <= 60 * 10; ++frame) {
        sequence.Goto(frame / 60.0);
        ASSERT_GE(a.value, 0.0f);
        ASSERT_LE(a.value, 100.0f);
        ASSERT_GE(b.value, 0.0f);
        ASSERT_LE(b.value, 100.0f);
    }
    // 10 s is five whole loops: the next loop has just begun.
    EXPECT_EQ(sequence.CompletedLoops(), 5);
    EXPECT_NEAR(a.value, 0.0f, 0.01f);
    EXPECT_EQ(b.value, 0.0f);
    // The callback at time 0 fires as each loop begins: five finished loops and the sixth, just
    // begun.
    EXPECT_EQ(callbacks, 6);
    // 0.5 s into the sixth loop is exactly the end of the first child.
    sequence.Goto(10.5);
    EXPECT_EQ(a.value, 100.0f);
}

TEST(SequenceTimelineTest, YoyoPlaysChildrenBackwards) {
    FloatBox a;
    SequenceCore sequence;
    auto tween = a.To(8.0f, 1.0f);
    tween->ease = Ease::Linear;
    sequence.Insert(0.0, tween);
    sequence.loops = 2;
    sequence.loopType = LoopType::Yoyo;
    sequence.Goto(1.0);
    EXPECT_EQ(a.value, 8.0f);
    // A quarter of the way into the backward loop: 8 * (1 - 0.25) = 6.
    sequence.Goto(1.25);
    EXPECT_FLOAT_EQ(a.value, 6.0f);
    sequence.Goto(2.0);
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST(SequenceTimelineTest, ChildWithDeadTargetIsSkippedSilently) {
    FloatBox a;
    bool alive = true;
    SequenceCore sequence;
    auto tween = a.To(1.0f, 1.0f);
    // The tween asks this before it touches its target. The flag is captured by reference, so
    // clearing it below acts on a tween already in play.
    tween->target.alive = [&] { return alive; };
    sequence.Insert(0.0, tween);
    sequence.Goto(0.5);
    const float before = a.value;
    alive = false;
    // A dead child writes nothing more, but its time still counts and the sequence completes.
    sequence.Goto(1.0);
    EXPECT_EQ(a.value, before);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST(SequenceTimelineTest, RejectsBadChildren) {
    SequenceCore sequence;
    FloatBox a;
    auto tween = a.To(1.0f, 1.0f);
    sequence.Insert(0.0, tween);
    EXPECT_THROW(sequence.Insert(0.0, tween), std::invalid_argument);
    EXPECT_THROW(sequence.Insert(0.0, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
