/*
 * Builds the concrete tweens: each factory wraps a getter and a setter of the target in a
 * ValueTween made in the world's pool, then hands it to Start, which records the target and
 * registers the tween with the TweenSystem. Public functions mostly pick a local or world variant
 * of a shared helper. Jumps and punches replace the plain blend with a shape function. The kill
 * functions and queries at the end search by the same Object address that Start stored as the key.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/SequenceCore.h"

namespace Engine {

namespace {

constexpr float kTweenPi = std::numbers::pi_v<float>;

// Made in the world's tween pool, with the accessors held inline: starting a
// tween allocates nothing once the pool has blocks to lend.
template <class T, class Get, class Set>
std::shared_ptr<ValueTween<T>> MakeTweenOf(World& world, Get get, Set set, T to, float seconds) {
    return MakeAccessorTween<T>(world.GetSystem<TweenSystem>().Pool(), std::move(get), std::move(set), std::move(to),
                                seconds);
}

// Tweens a single coordinate, where axis 0 is x, 1 is y and any other value z.
Tween MoveAxis(Transform& target, int axis, float to, float seconds, bool local) {
    Ref<Transform> t(target);
    auto read = [t, local] { return local ? t->localPosition() : t->position(); };
    auto tween = MakeTweenOf<float>(
        target.world(),
        [read, axis] {
            const Vector3 p = read();
            return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
        },
        [t, read, axis, local](const float& v) {
            // The whole position is read again at each step and only one coordinate replaced, so
            // tweens on other axes, or game code moving them, can run at the same time without
            // being overwritten.
            Vector3 p = read();
            (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v;
            local ? t->SetLocalPosition(p) : t->SetPosition(p);
        },
        to, seconds);
    return Tweens::Start(target.world(), tween, target);
}

Tween Move(Transform& target, Vector3 to, float seconds, bool local) {
    Ref<Transform> t(target);
    auto tween = MakeTweenOf<Vector3>(
        target.world(), [t, local] { return local ? t->localPosition() : t->position(); },
        [t, local](const Vector3& v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); }, to, seconds);
    return Tweens::Start(target.world(), tween, target);
}

// Moves along the straight line and adds a height in y on top. The hops are counted in eased
// progress, so the ease also sets how fast each one plays. A jump count below 1 gives one hop.
Tween Jump(Transform& target, Vector3 to, float power, int jumps, float seconds, bool local) {
    Ref<Transform> t(target);
    auto tween = MakeTweenOf<Vector3>(
        target.world(), [t, local] { return local ? t->localPosition() : t->position(); },
        [t, local](const Vector3& v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); }, to, seconds);
    const int hops = std::max(1, jumps);
    tween->shape = [power, hops](const Vector3& start, const Vector3& end, float, float eased) {
        // Each hop is a parabola over its share of the way.
        const float progress = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(hops);
        // The fraction is the place within the current hop, and 4 * phase * (1 - phase) peaks at 1
        // in its middle. With 2 hops, eased 0.25 gives progress 0.5 and the full power; eased 1
        // gives progress 2, phase 0 and no lift, so the jump lands exactly on the end. An ease
        // that overshoots past 1 is clamped here and adds no lift either, though the straight-line
        // part still receives the unclamped value.
        const float phase = progress - std::floor(progress);
        Vector3 p = Vector3::LerpUnclamped(start, end, eased);
        p.y += power * 4.0f * phase * (1.0f - phase);
        return p;
    };
    return Tweens::Start(target.world(), tween, target);
}

// The two modes differ in what is blended. FastBeyond360 blends the three angles as plain numbers,
// so going from 0 to 720 passes through 360 and turns twice. The other mode blends orientations,
// and a quaternion does not record whole turns, so 720 from 0 is no movement at all.
Tween Rotate(Transform& target, Vector3 euler, float seconds, RotateMode mode, bool local) {
    Ref<Transform> t(target);
    if (mode == RotateMode::FastBeyond360) {
        // Counts the angles out from the current ones, so whole turns play.
        auto tween = MakeTweenOf<Vector3>(
            target.world(), [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
            [t, local](const Vector3& v) { local ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); }, euler,
            seconds);
        return Tweens::Start(target.world(), tween, target);
    }
    return local ? Tweens::DOLocalRotateQuaternion(target, Quaternion::Euler(euler), seconds)
                 : Tweens::DORotateQuaternion(target, Quaternion::Euler(euler), seconds);
}

Tween RotateQuaternion(Transform& target, Quaternion to, float seconds, bool local) {
    Ref<Transform> t(target);
    auto tween = MakeTweenOf<Quaternion>(
        target.world(), [t, local] { return local ? t->localRotation() : t->rotation(); },
        [t, local](const Quaternion& q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); }, to, seconds);
    return Tweens::Start(target.world(), tween, target);
}

}  // namespace

Tween Tweens::Start(World& world, std::shared_ptr<TweenCore> tween) {
    return world.GetSystem<TweenSystem>().Add(std::move(tween));
}

// The tween must not be null, since its target is filled in before Add checks it. The key is the
// address of the Object base, which KillTarget compares, and the lifeline is what lets the system
// notice that the object was destroyed.
Tween Tweens::Start(World& world, std::shared_ptr<TweenCore> tween, const Object& target) {
    tween->target.key = &target;
    tween->target.line = target.lifeline();
    return Start(world, std::move(tween));
}

Tween Tweens::DOMove(Transform& target, Vector3 to, float seconds) { return Move(target, to, seconds, false); }
Tween Tweens::DOLocalMove(Transform& target, Vector3 to, float seconds) { return Move(target, to, seconds, true); }
Tween Tweens::DOMoveX(Transform& target, float to, float seconds) { return MoveAxis(target, 0, to, seconds, false); }
Tween Tweens::DOMoveY(Transform& target, float to, float seconds) { return MoveAxis(target, 1, to, seconds, false); }
Tween Tweens::DOMoveZ(Transform& target, float to, float seconds) { return MoveAxis(target, 2, to, seconds, false); }
Tween Tweens::DOLocalMoveX(Transform& target, float to, float seconds) {
    return MoveAxis(target, 0, to, seconds, true);
}
Tween Tweens::DOLocalMoveY(Transform& target, float to, float seconds) {
    return MoveAxis(target, 1, to, seconds, true);
}
Tween Tweens::DOLocalMoveZ(Transform& target, float to, float seconds) {
    return MoveAxis(target, 2, to, seconds, true);
}

Tween Tweens::DOJump(Transform& target, Vector3 to, float power, int jumps, float seconds) {
    return Jump(target, to, power, jumps, seconds, false);
}
Tween Tweens::DOLocalJump(Transform& target, Vector3 to, float power, int jumps, float seconds) {
    return Jump(target, to, power, jumps, seconds, true);
}

Tween Tweens::DOScale(Transform& target, Vector3 to, float seconds) {
    Ref<Transform> t(target);
    auto tween = MakeTweenOf<Vector3>(
        target.world(), [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, seconds);
    return Start(target.world(), tween, target);
}
// Uniform scale: 0.5 becomes (0.5, 0.5, 0.5).
Tween Tweens::DOScale(Transform& target, float to, float seconds) {
    return DOScale(target, Vector3{to, to, to}, seconds);
}

const std::shared_ptr<BlockPool>& Tweens::TweenPool(World& world) { return world.GetSystem<TweenSystem>().Pool(); }

// Swings the scale around its start value with a sine that fades out. The swing is computed wholly
// in the shape function from the start value and the punch, so the end value passed in is never
// read there.
Tween Tweens::DOPunchScale(Transform& target, Vector3 punch, float seconds, int vibrato, float elasticity) {
    Ref<Transform> t(target);
    // The punch's own core, so its start can skip itself when it looks for
    // a punch already running on the same scale.
    auto self = std::allocate_shared<const TweenCore*>(PoolAllocator<const TweenCore*>(target.world().GetSystem<TweenSystem>().Pool()),
                                                      nullptr);
    // Finds the scale to return to. The closure is needed to build the tween, so it cannot know
    // that tween yet; it reads the shared slot, which is filled once the tween exists. The slot
    // holds a raw pointer, so the tween does not end up owning itself through its own getter.
    auto origin = [t, self] {
        Vector3 scale = t->localScale();
        auto* system = t->world().FindSystem<TweenSystem>();
        if (system == nullptr) return scale;
        // A punch over a running one comes back to where the first started,
        // not to the mid-swing scale it found.
        system->ForEachRunning(static_cast<const Object*>(t.Get()), [&](const TweenCore& other) {
            if (&other == *self) return true;
            const auto* running = dynamic_cast<const ValueTween<Vector3>*>(&other);
            // endAtStart tells a punch from other Vector3 tweens on the same transform, such as
            // moves. One still in its delay is passed over, because it has no captured start value
            // yet.
            if (running == nullptr || !running->endAtStart || !running->Started()) return true;
            scale = running->StartValue();
            return false;
        });
        return scale;
    };
    auto tween = MakeTweenOf<Vector3>(
        target.world(), origin, [t](const Vector3& v) { t->SetLocalScale(v); }, Vector3{}, seconds);
    *self = tween.get();
    tween->endAtStart = true;
    tween->linearTime = true;
    // vibrato: full swings (out and back) in the duration; elasticity: how
    // deep each back swing goes past the start, as a share of the punch.
    const float swings = static_cast<float>(std::max(1, vibrato));
    // A NaN or negative elasticity counts as 0, which flattens the back swings at the start scale;
    // above 1 they go deeper than the outward ones.
    const float back = std::isnan(elasticity) ? 0.0f : std::max(0.0f, elasticity);
    // The factor 1 - time shrinks the swings and is 0 at the end, which brings the scale back to
    // the start. With 10 swings, time 0.025 is a quarter swing: the sine is 1 and the offset 0.975
    // of the punch. At 0.075 the sine is -1, and with elasticity 0.5 the offset is -0.5 * 0.925,
    // about -0.46 of the punch.
    tween->shape = [punch, swings, back](const Vector3& start, const Vector3&, float time, float) {
        float wave = std::sin(2.0f * kTweenPi * swings * time);
        if (wave < 0.0f) wave *= back;
        return start + punch * ((1.0f - time) * wave);
    };
    return Start(target.world(), tween, target);
}

Tween Tweens::DORotate(Transform& target, Vector3 eulerDegrees, float seconds, RotateMode mode) {
    return Rotate(target, eulerDegrees, seconds, mode, false);
}
Tween Tweens::DOLocalRotate(Transform& target, Vector3 eulerDegrees, float seconds, RotateMode mode) {
    return Rotate(target, eulerDegrees, seconds, mode, true);
}
Tween Tweens::DORotateQuaternion(Transform& target, Quaternion to, float seconds) {
    return RotateQuaternion(target, to, seconds, false);
}
Tween Tweens::DOLocalRotateQuaternion(Transform& target, Quaternion to, float seconds) {
    return RotateQuaternion(target, to, seconds, true);
}

// The sequence is registered while still empty, so it should be filled before the next tween pass:
// with no length and no delay it would complete in that pass and be dropped. The system keeps the
// owning pointer and the returned Sequence only a weak one.
Sequence Tweens::MakeSequence(World& world) {
    TweenSystem& system = world.GetSystem<TweenSystem>();
    auto core = std::allocate_shared<SequenceCore>(PoolAllocator<SequenceCore>(system.Pool()));
    std::weak_ptr<TweenCore> weak = core;
    system.Add(core);
    return Sequence(weak);
}

// A tween from 0 to 0 with a setter that does nothing, used for its completion alone. The wait is
// its duration, not its delay, so zero or negative seconds call fn in the tween pass that first
// plays it, never inside this call. It has no target, so only its handle or KillAll can stop it,
// and killing it with complete set calls fn early.
Tween Tweens::DelayedCall(World& world, float seconds, Callback fn, bool ignoreTimeScale) {
    auto tween = MakeTweenOf<int>(world, [] { return 0; }, [](const int&) {}, 0, std::max(0.0f, seconds));
    tween->ease = Ease::Linear;
    tween->unscaled = ignoreTimeScale;
    tween->onComplete = std::move(fn);
    return Start(world, tween);
}

int Tweens::Kill(const Component& target, bool complete) {
    auto* system = target.world().FindSystem<TweenSystem>();
    // The cast matters because keys are compared as raw addresses: Start stored the address of the
    // Object base, which need not equal that of the Component.
    return system != nullptr ? system->KillTarget(static_cast<const Object*>(&target), complete) : 0;
}
int Tweens::Kill(World& world, const void* targetKey, bool complete) {
    // Without a tween system in the world there is nothing to kill, so the count is 0. For an
    // engine object, targetKey has to be its Object address.
    auto* system = world.FindSystem<TweenSystem>();
    return system != nullptr ? system->KillTarget(targetKey, complete) : 0;
}
int Tweens::KillAll(World& world, bool complete) {
    auto* system = world.FindSystem<TweenSystem>();
    return system != nullptr ? system->KillAll(complete) : 0;
}
bool Tweens::IsTweening(const Component& target) {
    auto* system = target.world().FindSystem<TweenSystem>();
    return system != nullptr && system->IsTweening(static_cast<const Object*>(&target));
}

}  // namespace Engine
