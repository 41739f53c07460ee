/*
 * Finds the two keys around a time by binary search and blends between them, relying on the
 * constructor's sort.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    // A NaN would pass both end checks below and make upper_bound return end(), so it reads the
    // first key.
    if (keys_.empty() || std::isnan(time)) return keys_.empty() ? 0.0f : keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    // With keys (0, 0) and (2, 10), time 0.5 gives 10 * 0.25 = 2.5.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace Engine
