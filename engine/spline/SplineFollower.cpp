/*
 * Turns speed into a share of the path's length and hands that step to the cursor, which calls
 * back at points and at the end. Placing the object and moving it in a frame both finish in
 * ApplyPose, so the transform matches the cursor. Without a path the object stays where it is.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

void SplineFollower::SetPath(SplinePath* path) {
    path_ = path;
    SetPercent(cursor_.Position());
}

void SplineFollower::SetPercent(double percent) {
    SplinePath* path = path_.Get();
    cursor_.SetPosition(percent, path != nullptr && path->closed());
    ApplyPose();
}

std::size_t SplineFollower::AddPointEvent(float percent) {
    // The cursor's points and pointEvents_ grow in step, so an index from the cursor picks the
    // event to invoke.
    cursor_.Points().push_back(percent);
    pointEvents_.emplace_back();
    return pointEvents_.size() - 1;
}

void SplineFollower::Update() {
    SplinePath* path = path_.Get();
    if (!follow_ || path == nullptr) return;
    const float length = path->length();
    // A speed of 0 leaves the old sign, so a stopped object keeps facing the way it last went.
    if (speed_ != 0.0f) travelSign_ = speed_ > 0.0f ? 1.0f : -1.0f;
    if (length > 0.0f && speed_ != 0.0f) {
        // At speed 5 on a path of length 50, a frame of 0.1 s advances 5 * 0.1 / 50 = 0.01.
        const double delta = static_cast<double>(speed_) * world().time().deltaTime() / length;
        // The object is placed at its new position before any handler runs.
        SplineCursor::Handlers handlers{[&](std::size_t index) {
                                            ApplyPose();
                                            if (index < pointEvents_.size()) pointEvents_[index].Invoke();
                                        },
                                        [&] {
                                            ApplyPose();
                                            onEndReached.Invoke();
                                        }};
        cursor_.Advance(delta, path->closed(), handlers);
    }
    ApplyPose();
}

void SplineFollower::ApplyPose() {
    SplinePath* path = path_.Get();
    if (path == nullptr) return;
    Transform& t = transform();
    t.SetPosition(path->EvaluatePosition(cursor_.Position()));
    if (lookAt_ == LookAt::Forward) {
        const Vector3 direction = path->EvaluateDirection(cursor_.Position()) * travelSign_;
        // A zero direction gives no heading, so the rotation stays as it was.
        if (direction.sqrMagnitude() > 0.0f) t.SetRotation(Quaternion::LookRotation(direction));
    }
}

}  // namespace Engine
