#pragma once
// Moves its object along a SplinePath at a signed speed in world units per
// second (negative drives backwards), in its Update. The position along the
// path is normalised: 0 is the start, 1 the end. On an open path the follower
// raises onEndReached when it reaches the end (the start when driving
// backwards) and then stands still there; a closed path loops. Point events
// fire each time the follower passes their position: once per pass, once per
// lap on a closed path, however far a frame carries it.
#include <deque>

#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/spline/SplineCursor.h"
#include "engine/spline/SplinePath.h"

namespace Engine {

class SplineFollower final : public Component {
public:
    enum class LookAt { None, Forward };

    SplineFollower() = default;
    SplineFollower(const SplineFollower& other) = default;

    SplinePath* path() const { return path_.Get(); }
    // Keeps the normalised position; the end can be reported again.
    void SetPath(SplinePath* path);

    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    bool follow() const { return follow_; }
    void SetFollow(bool value) { follow_ = value; }
    LookAt lookAt() const { return lookAt_; }
    void SetLookAt(LookAt value) { lookAt_ = value; }

    double GetPercent() const { return cursor_.Position(); }
    // Places the follower (and its object) at once, passing nothing.
    void SetPercent(double percent);
    // Back to the start of the path.
    void Restart() { SetPercent(0.0); }
    bool atEnd() const { return cursor_.AtEnd(); }

    SceneEvent<> onEndReached;
    // Adds a point event at a normalised position; returns its index.
    std::size_t AddPointEvent(float percent);
    SceneEvent<>& pointEvent(std::size_t index) { return pointEvents_.at(index); }
    std::size_t pointEventCount() const { return pointEvents_.size(); }

    void Update() override;

private:
    void ApplyPose();

    Ref<SplinePath> path_;
    float speed_ = 0.0f;
    bool follow_ = true;
    LookAt lookAt_ = LookAt::None;
    float travelSign_ = 1.0f;  // direction the object faces with LookAt::Forward
    SplineCursor cursor_;
    // Stable while a handler adds more; in recycled memory, since every
    // copied car and customer carries one.
    std::deque<SceneEvent<>, Detail::RecyclingAllocator<SceneEvent<>>> pointEvents_;
};

}  // namespace Engine
