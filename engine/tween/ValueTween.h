#pragma once
#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// Straight interpolation; whole numbers round to the nearest value.
template <class T>
T TweenLerp(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
inline int TweenLerp(const int& from, const int& to, float t) {
    return from + static_cast<int>(std::lround(static_cast<double>(to - from) * t));
}
inline Color TweenLerp(const Color& from, const Color& to, float t) { return Color::LerpUnclamped(from, to, t); }
inline Quaternion TweenLerp(const Quaternion& from, const Quaternion& to, float t) {
    return Quaternion::Slerp(from, to, t);
}

// A tween of one value reached through a getter and a setter. The start value
// is read when the tween starts (after its delay). `shape`, when set, replaces
// the straight interpolation (jumps, punches, rotations); it is never asked
// for the ends, which are set exactly.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Shape = std::function<T(const T& start, const T& end, float t, float eased)>;

    ValueTween(Getter getter, Setter setter, T end, float seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {
        duration = seconds;
    }

    Shape shape;
    // Punches end where they started.
    bool endAtStart = false;
    // Ignore the ease (punches shake on linear time).
    bool linearTime = false;

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void CaptureStart() override {
        start_ = getter_();
        if (endAtStart) end_ = start_;
    }

    void Apply(float t, float eased) override {
        const float e = linearTime ? t : eased;
        if (e == 1.0f) {
            setter_(end_);
        } else if (e == 0.0f) {
            setter_(start_);
        } else if (shape) {
            setter_(shape(start_, end_, t, e));
        } else {
            setter_(TweenLerp(start_, end_, e));
        }
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
};

}  // namespace Engine
