// Tweens on world objects, stepped through the world's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Gives each test a fresh world with one object. The members are built in the order they are
// declared and each one needs the one before, so world must stay first; object and transform are
// references into it.
class TweensTest : public ::testing::Test {
protected:
    Testing::TestWorld world;
    GameObject& object = world.CreateGameObject("Thing");
    Transform& transform = object.transform();
};

TEST_F(TweensTest, KillNeverCompletesKillTrueCompletesFirst) {
    int completed = 0;
    Tween plain = Tweens::DOMoveX(transform, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    world.Advance(0.5f);
    // Without an argument Kill leaves the value where it is and drops the completion. The full
    // second after it would show a tween that was still running.
    plain.Kill();
    world.Advance(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(plain.IsActive());
    EXPECT_LT(transform.position().x, 10.0f);

    Tween finishing = Tweens::DOMoveX(transform, 20.0f, 1.0f).OnComplete([&] { ++completed; });
    world.Advance(0.25f);
    // Kill(true) puts the value on its target and runs the completion before it returns, so the
    // checks need no frame in between.
    finishing.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(transform.position().x, 20.0f);
    world.Advance(1.0f);
    EXPECT_EQ(completed, 1);
    finishing.Kill(true);  // a dead handle is harmless
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, OutBackOvershootsAndEndsExactlyOnTarget) {
    const Vector3 target{3.0f, -2.0f, 7.5f};
    bool done = false;
    // The returned handle is dropped at once. The world keeps the tween running without it, and
    // the completion is what ends the loop below.
    Tweens::DOMove(transform, target, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { done = true; });
    float furthest = 0.0f;
    while (!done) {
        world.StepFrame();
        furthest = std::max(furthest, transform.position().z);
    }
    EXPECT_GT(furthest, target.z);
    EXPECT_EQ(transform.position(), target);
}

TEST_F(TweensTest, PunchReturnsExactlyToTheStartScale) {
    transform.SetLocalScale(Vector3::one());
    bool moved = false;
    Tween punch = Tweens::DOPunchScale(transform, {0.18f, 0.18f, 0.18f}, 0.25f, 2, 3.0f);
    // Ten frames are about 0.17 s, inside the 0.25 s of the punch. The movement is gathered over
    // all of them, because a swing passes through the start scale and a single frame could fall
    // there.
    for (int i = 0; i < 10; ++i) {
        world.StepFrame();
        moved = moved || transform.localScale() != Vector3::one();
    }
    world.Advance(0.25f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(transform.localScale(), Vector3::one());
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweensTest, PunchFollowsVibratoAndElasticityBeyondOne) {
    // Two full swings over 0.15 s at elasticity 3: out, back three times as
    // deep (less the decay), out, back, and exactly home.
    transform.SetLocalScale(Vector3::one());
    Tweens::DOPunchScale(transform, {0.15f, 0.15f, 0.15f}, 0.15f, 2, 3.0f);
    std::vector<int> signs;
    float highest = 1.0f;
    float lowest = 1.0f;
    for (int frame = 0; frame < 600; ++frame) {
        // Six hundred short steps sample the curve finely enough to find its crests; whole frames
        // would give only nine samples.
        world.Step(0.15f / 600.0f);
        const float x = transform.localScale().x;
        highest = std::max(highest, x);
        lowest = std::min(lowest, x);
        const int sign = x > 1.0f ? 1 : (x < 1.0f ? -1 : 0);
        // Only a change of side is recorded, so each half swing adds one entry however many
        // samples it has.
        if (sign != 0 && (signs.empty() || signs.back() != sign)) signs.push_back(sign);
    }
    EXPECT_EQ(signs, (std::vector<int>{1, -1, 1, -1}));
    // About the first crest (t = 1/8, decay 7/8) and trough (t = 3/8, decay 5/8);
    // the decay pulls both a little earlier and lower.
    EXPECT_NEAR(highest, 1.0f + 0.15f * 0.875f, 0.005f);
    // The bounds work out as 1 + 0.13125 = 1.13125 for the crest and 1 - 0.28125 = 0.71875 for the
    // trough.
    EXPECT_NEAR(lowest, 1.0f - 3.0f * 0.15f * 0.625f, 0.005f);
    // The 600 float steps may sum to slightly less than 0.15 s, so one more frame carries the
    // punch past its end.
    world.StepFrame();
    EXPECT_EQ(transform.localScale(), Vector3::one());
}

TEST_F(TweensTest, PunchStartedDuringAnotherEndsAtTheOriginalScale) {
    transform.SetLocalScale({2.0f, 2.0f, 2.0f});
    int firstDone = 0;
    Tweens::DOPunchScale(transform, {0.5f, 0.5f, 0.5f}, 0.5f, 1, 1.0f).OnComplete([&] { ++firstDone; });
    world.Advance(0.1f);
    // Makes sure the scale is away from 2 when the second punch begins. If that punch took the
    // scale of the moment as its home, it would end there and not at 2.
    ASSERT_NE(transform.localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    Tween second = Tweens::DOPunchScale(transform, {0.5f, 0.5f, 0.5f}, 0.5f, 1, 1.0f);
    // The second punch runs from 0.1 to 0.6 s. At 0.4 s it is still active, and at 0.8 s both are
    // over.
    world.Advance(0.3f);
    ASSERT_TRUE(second.IsActive());
    world.Advance(0.4f);
    EXPECT_EQ(firstDone, 1);  // the first keeps its completion
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(transform.localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(TweensTest, UnscaledTweenRunsAtTimeScaleZero) {
    world.time().SetTimeScale(0.0f);
    bool unscaledDone = false;
    bool scaledDone = false;
    // SetUpdate(true) moves the tween by unscaled time. The delayed call keeps to scaled time,
    // which stands still at scale 0, so its 0.1 s never pass.
    Tweens::DOMoveX(transform, 5.0f, 0.5f).SetUpdate(true).OnComplete([&] { unscaledDone = true; });
    Tweens::DelayedCall(world, 0.1f, [&] { scaledDone = true; });
    world.Advance(0.6f);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(transform.position().x, 5.0f);
}

TEST_F(TweensTest, RestartedYoyoDoesNotStack) {
    // A glow pulse 0 -> 60 and back, restarted while running, twice ways.
    float glow = 0.0f;
    // Kills the running pulse by its target, the address of glow, then resets the value before
    // making the new tween, which reads its start from glow. SetTarget is what lets the next Kill
    // find it; without it two tweens would write to the same float.
    auto start = [&] {
        Tweens::Kill(world, &glow);
        glow = 0.0f;
        return Tweens::To<float>(world, [&] { return glow; }, [&](const float& v) { glow = v; }, 60.0f, 0.8f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(&glow);
    };
    start();
    world.Advance(0.5f);
    Tween pulse = start();
    auto& system = world.GetSystem<TweenSystem>();
    EXPECT_EQ(system.ActiveCount(), 1);
    float highest = 0.0f;
    // 200 frames are about 3.3 s, or four whole legs of 0.8 s, so the pulse passes its peak and
    // its low point more than once.
    for (int frame = 0; frame < 200; ++frame) {
        world.StepFrame();
        highest = std::max(highest, glow);
        ASSERT_GE(glow, 0.0f);
    }
    EXPECT_LE(highest, 60.0f);
    EXPECT_GT(highest, 59.0f);
    // Restart writes the start value back at once, without waiting for a frame.
    pulse.Restart();
    EXPECT_EQ(glow, 0.0f);
    world.Advance(0.4f);
    EXPECT_NEAR(glow, 45.0f, 1.0f);  // OutQuad at half way: 0.75 of the way
    EXPECT_EQ(system.ActiveCount(), 1);
}

TEST_F(TweensTest, DestroyedTargetEndsSilentlyAndKillTargetStopsAll) {
    GameObject& other = world.CreateGameObject("Other");
    int completed = 0;
    Tweens::DOMoveX(other.transform(), 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::DOScale(other.transform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::DOMoveY(transform, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::DOScale(transform, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    world.Advance(0.2f);
    world.Destroy(other);
    // Counts the two tweens on this transform only; those on the destroyed object are not part of
    // the result.
    EXPECT_EQ(Tweens::Kill(transform), 2);
    EXPECT_FALSE(Tweens::IsTweening(transform));
    // Two seconds are longer than each of the four tweens, so one that had survived would complete
    // and raise the count.
    world.Advance(2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweensTest, CompletionMayStartTheNextRoundTrip) {
    // A sweep 0 -> 1 over 0.35 s after 1.8 s, started again when it completes.
    float shine = 0.0f;
    int rounds = 0;
    // A named std::function, because the completion has to call the same sweep again. It is
    // captured by reference and so must live as long as the world is stepped.
    std::function<void()> sweep = [&] {
        shine = 0.0f;
        Tweens::To<float>(world, [&] { return shine; }, [&](const float& v) { shine = v; }, 1.0f, 0.35f)
            .SetDelay(1.8f)
            .OnComplete([&] {
                ++rounds;
                sweep();
            });
    };
    sweep();
    // One round is 1.8 + 0.35 = 2.15 s. The extra 0.05 s absorbs rounding in the frame count, and
    // the fourth round is then still in its delay.
    world.Advance(2.15f * 3.0f + 0.05f);
    EXPECT_EQ(rounds, 3);
}

TEST_F(TweensTest, DurationIsExactInFrames) {
    // A tween created before the tween phase plays that frame's time at once.
    bool done = false;
    Tweens::DOMoveX(transform, 1.0f, 0.25f).OnComplete([&] { done = true; });
    // 0.25 s at 60 frames a second is 15 frames, so the tween must be unfinished after 14 and done
    // one frame later.
    world.StepFrames(14);
    EXPECT_FALSE(done);
    world.StepFrame();
    EXPECT_TRUE(done);
}

TEST_F(TweensTest, JumpHopsAndLandsOnTarget) {
    const Vector3 to{0.0f, 0.0f, 4.0f};
    // One hop of height 2 over 0.2 s, which is 12 frames. With a linear ease the sixth frame is
    // both the top of the hop and half of the way to z = 4.
    Tweens::DOLocalJump(transform, to, 2.0f, 1, 0.2f).SetEase(Ease::Linear);
    world.StepFrames(6);  // half way
    EXPECT_NEAR(transform.localPosition().y, 2.0f, 0.01f);
    EXPECT_NEAR(transform.localPosition().z, 2.0f, 0.01f);
    world.Advance(0.2f);
    EXPECT_EQ(transform.localPosition(), to);
}

TEST_F(TweensTest, RotateBeyond360TurnsWholeCircles) {
    int fullTurnsSeen = 0;
    float previous = 0.0f;
    Tweens::DORotate(transform, {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    for (int frame = 0; frame < 60; ++frame) {
        world.StepFrame();
        const float yaw = transform.eulerAngles().y;
        // The turn is 12 degrees a frame, so a drop of more than 180 can only be the angle
        // starting again from 0. Two turns give two such drops, at 360 and at 720.
        if (yaw + 180.0f < previous) ++fullTurnsSeen;  // wrapped past 360
        previous = yaw;
    }
    EXPECT_EQ(fullTurnsSeen, 2);
    // 720 degrees is the same orientation as none, so the rotations are compared by the angle
    // between them and not by their Euler values.
    EXPECT_NEAR(Quaternion::Angle(transform.rotation(), Quaternion::identity()), 0.0f, 0.01f);

    Tweens::DORotate(transform, {0.0f, 90.0f, 0.0f}, 0.5f);
    world.Advance(0.5f);
    EXPECT_NEAR(Quaternion::Angle(transform.rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.0f, 0.01f);
}

TEST_F(TweensTest, SequenceOfTransformTweensLoopsForever) {
    Sequence wobble = Tweens::MakeSequence(world);
    // The first move fills 0 to 0.5 s and the second 0.5 to 1.0. Join starts the scale together
    // with the second move, and the callback sits at the end, so one loop lasts 1 s.
    wobble.Append(Tweens::DOLocalMoveX(transform, 1.0f, 0.5f).SetEase(Ease::InOutSine))
        .Append(Tweens::DOLocalMoveX(transform, 0.0f, 0.5f).SetEase(Ease::InOutSine))
        .Join(Tweens::DOScale(transform, 2.0f, 0.5f))
        .AppendCallback([] {});
    wobble.SetLoops(-1);
    // The children belong to the sequence and are not counted beside it.
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 1);
    // Ten loops and a quarter second: the first move is half done, where InOutSine gives 0.5, and
    // the scale tween has not begun in this loop.
    world.Advance(10.25f);
    EXPECT_NEAR(transform.localPosition().x, 0.5f, 0.01f);
    EXPECT_EQ(transform.localScale(), Vector3::one());  // rewound at the start of each loop
    wobble.Kill();
    world.StepFrame();
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweensTest, InterfaceTweensReachTheirValues) {
    auto& group = object.AddComponent<CanvasGroup>();
    auto& image = world.CreateGameObject("Image").AddComponent<Image>();
    auto& text = world.CreateGameObject("Label").AddComponent<Text>();
    auto& rect = image.gameObject().AddComponent<RectTransform>();
    // The fade needs a start other than 1, or the check at the end would prove nothing.
    group.SetAlpha(0.0f);
    Tweens::DOFade(group, 1.0f, 0.15f);
    Tweens::DOFade(text, 0.0f, 0.15f);
    Tweens::DOColor(image, Color::red(), 0.15f);
    Tweens::DOFillAmount(image, 0.25f, 0.15f);
    Tweens::DOSizeDelta(rect, {0.0f, 0.0f}, 0.1f);
    Tweens::DOAnchorPosY(rect, 400.0f, 0.18f);
    Tweens::DOAnchorMin(rect, {0.0f, 0.075f}, 0.1f);
    // Longer than the slowest of these tweens, 0.18 s. Several of them share the image or its
    // rectangle, and each must reach its own value without stopping the others.
    world.Advance(0.2f);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(text.color().a, 0.0f);
    EXPECT_EQ(image.color(), Color::red());
    EXPECT_EQ(image.fillAmount(), 0.25f);
    EXPECT_EQ(rect.sizeDelta(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect.anchoredPosition().y, 400.0f);
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.0f, 0.075f}));
}

TEST_F(TweensTest, DelayedCallsAndCallbacksOrder) {
    std::vector<std::string> calls;
    Tween call = Tweens::DelayedCall(world, 0.5f, [&] { calls.push_back("delayed"); });
    Tween cancelled = Tweens::DelayedCall(world, 0.5f, [&] { calls.push_back("cancelled"); });
    cancelled.Kill();
    // Made last but over after 0.2 + 0.1 = 0.3 s, ahead of the delayed call at 0.5 s: the order of
    // calls follows time and not creation.
    Tweens::DOMoveX(transform, 1.0f, 0.1f)
        .SetDelay(0.2f)
        .OnStart([&] { calls.push_back("start"); })
        .OnComplete([&] { calls.push_back("complete"); });
    world.Advance(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "delayed"}));
    EXPECT_FALSE(call.IsActive());
}

// Finished tweens lend their memory to the next ones; a handle still held on
// a finished tween keeps its block, so it never reaches the tween made after.
TEST_F(TweensTest, FinishedTweensLendTheirMemoryButOldHandlesStayDead) {
    const BlockPool& pool = *world.GetSystem<TweenSystem>().Pool();
    Tween kept = Tweens::DOMoveX(transform, 1.0f, 0.1f);
    Tweens::DOMoveY(transform, 1.0f, 0.1f);
    world.Advance(0.2f);
    EXPECT_EQ(pool.FreeBlocks(), 1u);  // the one nobody holds

    // Takes the one free block, so the pool has none left while kept still holds its own.
    Tween next = Tweens::DOMoveZ(transform, 5.0f, 1.0f);
    EXPECT_EQ(pool.FreeBlocks(), 0u);
    EXPECT_FALSE(kept.IsActive());
    // Must do nothing. If the old handle reached the new tween, z would stop short of 5.
    kept.Kill();
    world.Advance(1.0f);
    EXPECT_EQ(transform.position().z, 5.0f);

    // Both tweens have finished, so the handles are all that holds the two blocks; clearing them
    // gives both back.
    next = Tween();
    kept = Tween();
    EXPECT_EQ(pool.FreeBlocks(), 2u);
}

// The handle is declared outside the inner block and so lives on after the world is destroyed. The
// tween loops forever, which leaves the end of the world as the only thing that can stop it. Both
// IsActive and Kill must still work on the handle then.
TEST(BlockPoolTest, AHandleMayOutliveItsWorld) {
    Tween survivor;
    {
        Testing::TestWorld world;
        survivor = Tweens::DOScale(world.CreateGameObject("Thing").transform(), 2.0f, 1.0f).SetLoops(-1);
        world.Advance(0.5f);
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    survivor.Kill();
}

}  // namespace
}  // namespace Engine
