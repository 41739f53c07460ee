#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/save/FoodType.h"

#include <vector>

namespace Game {

class CustomerEatFoodAnimationsManager;
class FoodMeshChangerAccrodingToItsLevel;
class FoodProductionManager;

// A portion on the customer's table: opens its lid and hides the dish while
// the customer eats, and closes into trash afterwards. Its top point is where
// the next piece of trash is stacked on it.
class FoodEatingAnimtionsTriggerer : public Engine::Component {
public:
    static constexpr float LidSeconds = 0.35f;

    Engine::Ref<Engine::GameObject> food;
    Engine::Ref<Engine::Transform> lid;
    Engine::Ref<Engine::Transform> lidOpenPos;
    Engine::Ref<CustomerEatFoodAnimationsManager> customerEatFoodAnimations;
    FoodType foodType = FoodType::Burger;
    std::vector<Engine::Ref<FoodMeshChangerAccrodingToItsLevel>> foodMeshChangerAccrodingToItsLevels;
    Engine::Ref<Engine::Transform> topStackPoint;

    void Start() override;

    void TriggerFoodAnimation();
    void ConvertToTrash();
    void ChangeMeshesAccordingToFoodLevel();

private:
    void EatingStep();
    FoodProductionManager* Registry();

    Engine::Ref<FoodProductionManager> foodProductionManager;
};

}  // namespace Game
