#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/FoodType.h"
#include "game/kitchen/IOrderFoodIcon.h"

namespace Game {

class AllFoodModelChangerInSceneAccordingToItsLevel;
class GlobalVariablesContainer;

// One food line of an order card or bubble: the food's icon at its current
// research level and the count still owed.
class OrderUIElementsContainer : public Engine::Component, public IOrderFoodIcon {
public:
    Engine::Ref<Engine::Image> foodIcon;
    Engine::Ref<Engine::Text> orderCountText;
    FoodType foodType = FoodType::Burger;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    Engine::Ref<AllFoodModelChangerInSceneAccordingToItsLevel> allFoodModelChangerInSceneAccordingToItsLevel;

    void Start() override;
    // Leaves its icon list, so a refresh pass never meets a dead line.
    void OnDestroy() override;

    void ChangeUIAccordingToLevel() override;
    void AddToList();
};

}  // namespace Game
