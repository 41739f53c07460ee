#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/InlineFunction.h"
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
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Inline: a punch's shape holds a vector and two values, past std::function's buffer.
    using Shape = InlineFunction<T(const T& start, const T& end, float t, float eased)>;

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
    // For subclasses that reach the value themselves (AccessorTween).
    ValueTween(T end, float seconds) : end_(std::move(end)) { duration = seconds; }
    virtual T Read() { return getter_(); }
    virtual void Write(const T& value) { setter_(value); }

    void CaptureStart() override {
        start_ = Read();
        if (endAtStart) end_ = start_;
    }

    void Apply(float t, float eased) override {
        const float e = linearTime ? t : eased;
        if (e == 1.0f) {
            Write(end_);
        } else if (e == 0.0f) {
            Write(start_);
        } else if (shape) {
            Write(shape(start_, end_, t, e));
        } else {
            Write(TweenLerp(start_, end_, e));
        }
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
};

// A value tween holding its getter and setter as they are, without
// std::function: the engine's own tweens capture a Ref and a few values,
// which would not fit std::function's inline buffer.
template <class T, class Get, class Set>
class AccessorTween final : public ValueTween<T> {
public:
    AccessorTween(Get get, Set set, T end, float seconds)
        : ValueTween<T>(std::move(end), seconds), get_(std::move(get)), set_(std::move(set)) {}

protected:
    T Read() override { return get_(); }
    void Write(const T& value) override { set_(value); }

private:
    Get get_;
    Set set_;
};

// Makes an AccessorTween in the pool's memory.
template <class T, class Get, class Set>
std::shared_ptr<ValueTween<T>> MakeAccessorTween(const std::shared_ptr<BlockPool>& pool, Get get, Set set, T end,
                                                 float seconds) {
    using Made = AccessorTween<T, Get, Set>;
    return std::allocate_shared<Made>(PoolAllocator<Made>(pool), std::move(get), std::move(set), std::move(end),
                                      seconds);
}

}  // namespace Engine
