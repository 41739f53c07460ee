/*
 * Builds the path's world polyline on demand and answers position and direction queries by scaling
 * a normalised position to a distance along it.
 */
#include "engine/spline/SplinePath.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

void SplinePath::SetPoints(std::vector<Vector3> localPoints, bool closed) {
    localPoints_ = std::move(localPoints);
    closed_ = closed;
    // The pose checks cannot notice new points, so the cache is dropped here.
    cached_ = false;
}

const Polyline& SplinePath::worldPath() const {
    const Transform& t = transform();
    if (cached_ && t.UnchangedSince(comparedAt_)) return world_;
    comparedAt_ = world().transformClock();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    // A failed clock test need not mean another pose, so the values are compared before the points
    // are transformed again.
    if (!cached_ || position != cachedPosition_ || rotation != cachedRotation_ || scale != cachedScale_) {
        std::vector<Vector3> points;
        points.reserve(localPoints_.size());
        for (const Vector3& p : localPoints_) points.push_back(t.TransformPoint(p));
        world_ = Polyline(std::move(points), closed_);
        cached_ = true;
        cachedPosition_ = position;
        cachedRotation_ = rotation;
        cachedScale_ = scale;
    }
    return world_;
}

Vector3 SplinePath::EvaluatePosition(double percent) const {
    const Polyline& path = worldPath();
    // On a path 40 long, 0.25 becomes distance 10.
    return path.PointAt(static_cast<float>(percent * path.Length()));
}

Vector3 SplinePath::EvaluateDirection(double percent) const {
    const Polyline& path = worldPath();
    return path.DirectionAt(static_cast<float>(percent * path.Length()));
}

}  // namespace Engine
