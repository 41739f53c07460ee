#pragma once
// A path laid out in the scene: points in the object's local space joined by
// straight segments, open or closed. Followers read it in world space; the
// world polyline is rebuilt only when the object's pose changes.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/spline/Polyline.h"

namespace Engine {

class SplinePath final : public Component {
public:
    SplinePath() = default;
    SplinePath(std::vector<Vector3> localPoints, bool closed) : localPoints_(std::move(localPoints)), closed_(closed) {}
    SplinePath(const SplinePath& other) : Component(other), localPoints_(other.localPoints_), closed_(other.closed_) {}

    const std::vector<Vector3>& localPoints() const { return localPoints_; }
    void SetPoints(std::vector<Vector3> localPoints, bool closed);
    bool closed() const { return closed_; }

    const Polyline& worldPath() const;
    float length() const { return worldPath().Length(); }
    // World position and direction at a normalised position (0 start, 1 end).
    Vector3 EvaluatePosition(double percent) const;
    Vector3 EvaluateDirection(double percent) const;

private:
    std::vector<Vector3> localPoints_;
    bool closed_ = false;
    mutable Polyline world_;
    mutable bool cached_ = false;
    mutable Vector3 cachedPosition_;
    mutable Quaternion cachedRotation_;
    mutable Vector3 cachedScale_;
    // The world transform clock when the pose was last compared: while no
    // transform on the chain has changed, the pose is the one compared.
    mutable std::uint64_t comparedAt_ = 0;
};

}  // namespace Engine
