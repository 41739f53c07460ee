#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/InlineFunction.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

class CanvasGroup;
class Component;
class Image;
class Object;
class RectTransform;
class Text;
class Transform;
class World;

enum class RotateMode : std::uint8_t {
    Fast,           // the shortest way to the target rotation
    FastBeyond360,  // Euler angles counted out, so 720 turns twice
};

// Tween factory. Every tween starts from the value its target has when the
// tween starts (after its delay) and ends exactly on the end value; the
// target is the object passed in, so KillTarget(object) stops them and they
// end silently when it is destroyed. Default ease OutQuad (sequences Linear).
class Tweens {
public:
    // --- transforms ---
    static Tween DOMove(Transform& target, Vector3 to, float seconds);
    static Tween DOMoveX(Transform& target, float to, float seconds);
    static Tween DOMoveY(Transform& target, float to, float seconds);
    static Tween DOMoveZ(Transform& target, float to, float seconds);
    static Tween DOLocalMove(Transform& target, Vector3 to, float seconds);
    static Tween DOLocalMoveX(Transform& target, float to, float seconds);
    static Tween DOLocalMoveY(Transform& target, float to, float seconds);
    static Tween DOLocalMoveZ(Transform& target, float to, float seconds);
    // Hops `jumps` times on the way, each `power` high above the straight line.
    static Tween DOJump(Transform& target, Vector3 to, float power, int jumps, float seconds);
    static Tween DOLocalJump(Transform& target, Vector3 to, float power, int jumps, float seconds);
    static Tween DOScale(Transform& target, Vector3 to, float seconds);
    static Tween DOScale(Transform& target, float to, float seconds);
    // Shakes the local scale by up to `punch` and comes back exactly to where
    // it started (a punch started during another comes back to where that
    // one started). vibrato: full swings in the duration; elasticity (0 or
    // more): how far each back swing goes past the start, as a share of the
    // punch.
    static Tween DOPunchScale(Transform& target, Vector3 punch, float seconds, int vibrato = 10,
                              float elasticity = 1.0f);
    static Tween DORotate(Transform& target, Vector3 eulerDegrees, float seconds, RotateMode mode = RotateMode::Fast);
    static Tween DOLocalRotate(Transform& target, Vector3 eulerDegrees, float seconds,
                               RotateMode mode = RotateMode::Fast);
    static Tween DORotateQuaternion(Transform& target, Quaternion to, float seconds);
    static Tween DOLocalRotateQuaternion(Transform& target, Quaternion to, float seconds);

    // --- interface ---
    static Tween DOFade(CanvasGroup& target, float alpha, float seconds);
    static Tween DOFade(Image& target, float alpha, float seconds);
    static Tween DOFade(Text& target, float alpha, float seconds);
    static Tween DOColor(Image& target, Color to, float seconds);
    static Tween DOColor(Text& target, Color to, float seconds);
    static Tween DOFillAmount(Image& target, float to, float seconds);
    static Tween DOSizeDelta(RectTransform& target, Vector2 to, float seconds);
    static Tween DOAnchorPos(RectTransform& target, Vector2 to, float seconds);
    static Tween DOAnchorPosX(RectTransform& target, float to, float seconds);
    static Tween DOAnchorPosY(RectTransform& target, float to, float seconds);
    static Tween DOAnchorMin(RectTransform& target, Vector2 to, float seconds);
    static Tween DOAnchorMax(RectTransform& target, Vector2 to, float seconds);

    // --- anything with a getter and a setter (float, int, Vector2, Vector3,
    // Color): blend-shape weights, material values, camera sizes. Give it a
    // target with SetTarget to make KillTarget and destruction reach it.
    // The getter and setter are held as they are, in the world's tween pool.
    template <class T, class Get, class Set>
        requires(std::is_invocable_r_v<T, Get&> && std::is_invocable_v<Set&, const T&>)
    static Tween To(World& world, Get getter, Set setter, std::type_identity_t<T> to, float seconds) {
        return Start(world, MakeAccessorTween<T>(TweenPool(world), std::move(getter), std::move(setter), std::move(to),
                                                 seconds));
    }

    static Sequence MakeSequence(World& world);
    // Calls fn after the delay (scaled, or real seconds when ignoring the time
    // scale). Kill() cancels it.
    static Tween DelayedCall(World& world, float seconds, Callback fn, bool ignoreTimeScale = false);

    // Kills every tween of the target; Kill(target, true) completes them first.
    static int Kill(const Component& target, bool complete = false);
    static int Kill(World& world, const void* targetKey, bool complete = false);
    static int KillAll(World& world, bool complete = false);
    static bool IsTweening(const Component& target);

    // The world's pool that tweens are made in.
    static const std::shared_ptr<BlockPool>& TweenPool(World& world);
    // Registers a prepared tween with the world (used by the factories).
    static Tween Start(World& world, std::shared_ptr<TweenCore> tween);
    static Tween Start(World& world, std::shared_ptr<TweenCore> tween, const Object& target);
};

}  // namespace Engine
