#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineFollower.h"

namespace Game {

class DiningAreaSplineFoodPath;
class GlobalVariablesContainer;
class JunctionSwitcherForDiningConveryorBelt;

// One slot of the dining carousel, moved round the ring by the spline
// follower on its object. Loads from the conveyor's last slot at the loading
// point and picks up items held at the ring's junctions.
class DiningAreaFoodSlot : public Engine::Component {
public:
    static constexpr float LoadSeconds = 0.8f;

    // The item it carries; empty when free.
    Engine::Ref<Engine::GameObject> foodInThisSlot;

    void Start() override;
    void LateUpdate() override;

    // Called by the follower's point event at the loading point, once a lap.
    void CheckToGrabFood();
    void GrabFoodFromJunction(Engine::GameObject& item);

private:
    bool Passed(float value, double from, double to) const;

    Engine::Ref<DiningAreaSplineFoodPath> diningAreaSplineFoodPath;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<Engine::SplineFollower> splineFollower;
    double lastPercent_ = 0.0;
    bool hasLastPercent_ = false;
};

}  // namespace Game
