// The interface tweens of Tweens.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Made in the world's tween pool with the accessors held inline, as the
// transform tweens are.
template <class T, class Target, class Get, class Set>
Tween StartValue(Target& target, Get getter, Set setter, T to, float seconds) {
    // The tween is made in the pool of the target's own world and started there, so it belongs to
    // the world that owns the target.
    World& world = target.world();
    auto tween = MakeAccessorTween<T>(world.GetSystem<TweenSystem>().Pool(), std::move(getter), std::move(setter),
                                      std::move(to), seconds);
    return Tweens::Start(world, std::move(tween), target);
}

// The colour is read again at each write and only its alpha replaced, so changes made to red,
// green or blue during the fade survive. Fading from alpha 1 to 0 writes 0.5 when the eased time
// is 0.5.
template <class G>
Tween FadeGraphic(G& target, float alpha, float seconds) {
    // The accessors run long after this call has returned, so they capture a Ref by value and not
    // the reference parameter.
    Ref<G> g(target);
    return StartValue<float>(target, [g] { return g->color().a; },
                        [g](const float& a) { g->SetColor(g->color().WithAlpha(a)); }, alpha, seconds);
}

// All four channels are written, alpha included, so a fade running on the same graphic competes
// with this and the later write wins.
template <class G>
Tween ColorGraphic(G& target, Color to, float seconds) {
    Ref<G> g(target);
    return StartValue<Color>(target, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, to, seconds);
}

// Axis 0 is x and any other value is y.
Tween AnchorAxis(RectTransform& target, int axis, float to, float seconds) {
    Ref<RectTransform> r(target);
    return StartValue<float>(
        target, [r, axis] { return axis == 0 ? r->anchoredPosition().x : r->anchoredPosition().y; },
        [r, axis](const float& v) {
            // The position is read afresh so the other axis keeps its current value. An x tween to
            // 100 and a y tween to 50, both from 0 and halfway on a straight ease, together give
            // (50, 25).
            Vector2 p = r->anchoredPosition();
            (axis == 0 ? p.x : p.y) = v;
            r->SetAnchoredPosition(p);
        },
        to, seconds);
}

// A Vector2 property of a rect transform, read and written through its accessors.
Tween RectVector(RectTransform& target, Vector2 (RectTransform::*get)() const, void (RectTransform::*set)(Vector2),
                 Vector2 to, float seconds) {
    // The member pointers are captured by value beside the Ref, and each write sets both
    // components of the vector.
    Ref<RectTransform> r(target);
    return StartValue<Vector2>(target, [r, get] { return ((*r).*get)(); },
                               [r, set](const Vector2& v) { ((*r).*set)(v); }, to, seconds);
}

}  // namespace

// SetAlpha clamps to 0..1, so an ease that overshoots to 1.1 still shows as 1.
Tween Tweens::DOFade(CanvasGroup& target, float alpha, float seconds) {
    Ref<CanvasGroup> g(target);
    return StartValue<float>(target, [g] { return g->alpha(); }, [g](const float& a) { g->SetAlpha(a); }, alpha, seconds);
}
Tween Tweens::DOFade(Image& target, float alpha, float seconds) { return FadeGraphic(target, alpha, seconds); }
Tween Tweens::DOFade(Text& target, float alpha, float seconds) { return FadeGraphic(target, alpha, seconds); }
Tween Tweens::DOColor(Image& target, Color to, float seconds) { return ColorGraphic(target, to, seconds); }
Tween Tweens::DOColor(Text& target, Color to, float seconds) { return ColorGraphic(target, to, seconds); }

Tween Tweens::DOFillAmount(Image& target, float to, float seconds) {
    Ref<Image> i(target);
    return StartValue<float>(target, [i] { return i->fillAmount(); }, [i](const float& v) { i->SetFillAmount(v); }, to,
                        seconds);
}

Tween Tweens::DOSizeDelta(RectTransform& target, Vector2 to, float seconds) {
    return RectVector(target, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, to, seconds);
}
// Both axes are written each time, so this overrides a DOAnchorPosX or DOAnchorPosY running on the
// same rectangle.
Tween Tweens::DOAnchorPos(RectTransform& target, Vector2 to, float seconds) {
    return RectVector(target, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, to, seconds);
}
Tween Tweens::DOAnchorPosX(RectTransform& target, float to, float seconds) {
    return AnchorAxis(target, 0, to, seconds);
}
Tween Tweens::DOAnchorPosY(RectTransform& target, float to, float seconds) {
    return AnchorAxis(target, 1, to, seconds);
}
Tween Tweens::DOAnchorMin(RectTransform& target, Vector2 to, float seconds) {
    return RectVector(target, &RectTransform::anchorMin, &RectTransform::SetAnchorMin, to, seconds);
}
Tween Tweens::DOAnchorMax(RectTransform& target, Vector2 to, float seconds) {
    return RectVector(target, &RectTransform::anchorMax, &RectTransform::SetAnchorMax, to, seconds);
}

}  // namespace Engine
