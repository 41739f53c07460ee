/*
 * Measures a path once, at construction, into a table of running lengths, and answers queries by
 * arc length from it. A query normalises its distance, finds the segment by binary search and then
 * works within that segment. The table holds one entry more than there are segments.
 */
#include "engine/spline/Polyline.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Polyline::Polyline(std::vector<Vector3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    if (points_.size() < 2) {
        // An empty path cannot be closed; a single point keeps the flag, with a length of 0.
        closed_ = closed_ && !points_.empty();
        cumulative_.assign(1, 0.0f);
        return;
    }
    // Lengths are summed in double so long paths of many points stay exact to float.
    double total = 0.0;
    cumulative_.reserve(SegmentCount() + 1);
    for (std::size_t i = 0; i < SegmentCount(); ++i) {
        cumulative_.push_back(static_cast<float>(total));
        total += Vector3::Distance(points_[i], SegmentEnd(i));
    }
    cumulative_.push_back(static_cast<float>(total));
}

std::size_t Polyline::SegmentCount() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

// The modulo makes the last segment of a closed path end at the first point.
Vector3 Polyline::SegmentEnd(std::size_t segment) const { return points_[(segment + 1) % points_.size()]; }

float Polyline::Normalize(float distance) const {
    const float length = Length();
    if (length <= 0.0f) return 0.0f;
    if (!closed_) return std::clamp(distance, 0.0f, length);
    float wrapped = std::fmod(distance, length);
    // fmod keeps the sign, so -1 on a length of 10 becomes 9. Adding the length to a tiny negative
    // can round up to the length itself, which the next line turns into 0.
    if (wrapped < 0.0f) wrapped += length;
    return wrapped >= length ? 0.0f : wrapped;
}

std::size_t Polyline::SegmentAt(float distance) const {
    // Last segment whose start is at or before the distance, skipping zero-length ones.
    const std::size_t count = SegmentCount();
    // The total is left out of the search, so the full length falls on the last segment. With {0,
    // 2, 2, 5} and distance 2, the result is segment 2, past the empty segment 1. Callers must
    // rule out a path without segments first, as count - 1 would wrap.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.begin() + static_cast<long>(count), distance);
    std::size_t segment = it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    return std::min(segment, count - 1);
}

Vector3 Polyline::PointAt(float distance) const {
    if (points_.empty()) return {};
    if (SegmentCount() == 0) return points_.front();
    distance = Normalize(distance);
    const std::size_t segment = SegmentAt(distance);
    const float start = cumulative_[segment];
    const float span = cumulative_[segment + 1] - start;
    const float t = span > 0.0f ? std::clamp((distance - start) / span, 0.0f, 1.0f) : 0.0f;
    return Vector3::LerpUnclamped(points_[segment], SegmentEnd(segment), t);
}

Vector3 Polyline::DirectionAt(float distance) const {
    const std::size_t count = SegmentCount();
    if (count == 0) return Vector3::forward();
    std::size_t segment = SegmentAt(Normalize(distance));
    // A zero-length segment has no direction; take the next one that has.
    for (std::size_t tries = 0; tries < count; ++tries) {
        const Vector3 d = SegmentEnd(segment) - points_[segment];
        if (d.sqrMagnitude() > 0.0f) return d.normalized();
        segment = (segment + 1) % count;
    }
    return Vector3::forward();
}

}  // namespace Engine
