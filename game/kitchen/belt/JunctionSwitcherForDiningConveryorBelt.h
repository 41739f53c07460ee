#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/ITriggerHandler.h"

#include <string>
#include <vector>

namespace Game {

class GlobalVariablesContainer;

// A trigger volume on the carousel ring: it takes items of the listed tags
// off their slots and holds them, oldest first, until a free slot passes its
// pick-up point.
class JunctionSwitcherForDiningConveryorBelt : public Engine::Component, public Engine::ITriggerHandler {
public:
    std::vector<std::string> foodTagsToDetect;
    // Held items, oldest first.
    std::vector<Engine::Ref<Engine::Transform>> foodsInThisJunction;
    // The normalised ring position at which passing slots pick up.
    float junctionDetectionValue = 0.0f;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // The first held item has been picked up.
    void FoodGrabbed();
    // The oldest held item still alive; null when none.
    Engine::Transform* FirstHeldFood();

private:
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
};

}  // namespace Game
