#pragma once
// A walking character's navigation agent: straight-line motion towards its
// destination with the model of NavMotion (accelerate to `speed`, brake
// gently, stop exactly `stoppingDistance` short). Agents move in the frame's
// AfterUpdate phase, right after every Update, so a destination set in an
// Update is walked the same frame and LateUpdate sees the new position and
// velocity. While moving the agent turns its object to face the way it goes.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class NavAgent final : public Component {
public:
    NavAgent() = default;
    NavAgent(const NavAgent& other);

    // Starts a walk; false (and an error log) when the agent is disabled or
    // inactive. A target that is not a finite point throws std::invalid_argument.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Stopped: the agent halts where it stands (velocity 0) and keeps its
    // destination; clearing the flag resumes the walk.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool value);
    // Straight-line distance to the destination; 0 without a walk.
    float remainingDistance() const;

    float speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float value) { acceleration_ = value; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float value) { stoppingDistance_ = value; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool value) { updateRotation_ = value; }

    Vector3 velocity() const { return velocity_; }
    // Moves the agent to a point at once, at rest and without a walk.
    void Warp(Vector3 position);
    // Drops the walk: the agent stops where it is.
    void ResetPath();

    // One step of `dt` seconds (the AfterUpdate phase calls it).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 destination_;
    Vector3 velocity_;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    bool hasPath_ = false;
    bool isStopped_ = false;
    bool updateRotation_ = true;
};

}  // namespace Engine
