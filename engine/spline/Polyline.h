#pragma once
// A path through a list of points joined by straight segments, measured by
// arc length. Open paths run from the first point to the last; closed paths
// also join the last point back to the first.
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Polyline {
public:
    Polyline() = default;
    Polyline(std::vector<Vector3> points, bool closed);

    const std::vector<Vector3>& Points() const { return points_; }
    bool Closed() const { return closed_; }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    // Position and unit direction of travel at an arc length, clamped to the
    // path (closed paths wrap instead). A path of one point is that point; an
    // empty path is the origin.
    Vector3 PointAt(float distance) const;
    Vector3 DirectionAt(float distance) const;

    // Wraps (closed) or clamps (open) an arc length onto [0, Length].
    float Normalize(float distance) const;

private:
    std::size_t SegmentAt(float distance) const;
    std::size_t SegmentCount() const;
    Vector3 SegmentEnd(std::size_t segment) const;

    std::vector<Vector3> points_;
    bool closed_ = false;
    std::vector<float> cumulative_;  // arc length at the start of each segment, then the total
};

}  // namespace Engine
