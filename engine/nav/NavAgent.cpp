/*
 * Holds the state of one agent's walk and applies the motion model to its transform.
 * SetDestination opens a walk, Step advances it while the agent is registered with NavSystem, and
 * ResetPath, Warp or disabling drops it. Arriving does not: hasPath_ stays set, so an agent moved
 * off its goal walks back.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMotion.h"
#include "engine/nav/NavSystem.h"

namespace Engine {

// Copies the settings but not the walk: the new agent starts at rest, without a destination.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other), speed_(other.speed_), acceleration_(other.acceleration_),
      stoppingDistance_(other.stoppingDistance_), isStopped_(other.isStopped_),
      updateRotation_(other.updateRotation_) {}

bool NavAgent::SetDestination(Vector3 target) {
    // Checked before the enabled state, so a bad target throws on a disabled agent too.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
        throw std::invalid_argument("SetDestination: the target is not a finite point");
    if (!isActiveAndEnabled()) {
        Log::Error("SetDestination can only be called on an active and enabled agent", name());
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

void NavAgent::SetIsStopped(bool value) {
    isStopped_ = value;
    if (value) velocity_ = Vector3::zero();
}

float NavAgent::remainingDistance() const {
    return hasPath_ ? Vector3::Distance(transform().position(), destination_) : 0.0f;
}

void NavAgent::Warp(Vector3 position) {
    transform().SetPosition(position);
    velocity_ = Vector3::zero();
    hasPath_ = false;
    destination_ = position;
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
}

void NavAgent::Step(float dt) {
    if (!hasPath_ || isStopped_) return;
    Transform& t = transform();
    const auto result = NavMotion::Step(t.position(), velocity_, destination_, speed_, acceleration_,
                                        stoppingDistance_, dt);
    if (updateRotation_) {
        // Height is left out so the agent stays upright on a climb. Below a flat speed of 0.0001
        // (squared, 1e-8) there is no usable direction, and on arrival the velocity is zero, so
        // the last facing is kept.
        const Vector3 flat{result.velocity.x, 0.0f, result.velocity.z};
        if (flat.sqrMagnitude() > 1e-8f) t.SetRotation(Quaternion::LookRotation(flat));
    }
    t.SetPosition(result.position);
    velocity_ = result.velocity;
}

void NavAgent::OnEnable() { world().GetSystem<NavSystem>().Add(*this); }

void NavAgent::OnDisable() {
    velocity_ = Vector3::zero();
    hasPath_ = false;
    if (auto* system = world().FindSystem<NavSystem>()) system->Remove(*this);
}

}  // namespace Engine
