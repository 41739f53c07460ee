#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/save/FoodType.h"
#include "game/kitchen/IOrderFoodIcon.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

class FoodMeshChangerAccrodingToItsLevel;

// The scene-wide lists of dish models and order icons per food (0 to 6), and
// the paced passes that re-skin them after a research: one entry per 0.01 s,
// so a level change never re-skins every dish in one frame.
class AllFoodModelChangerInSceneAccordingToItsLevel : public Engine::Component {
public:
    static inline AllFoodModelChangerInSceneAccordingToItsLevel* allFoodModelChangerInSceneAccordingToItsLevel =
        nullptr;
    static AllFoodModelChangerInSceneAccordingToItsLevel* Instance() {
        return allFoodModelChangerInSceneAccordingToItsLevel;
    }

    static constexpr float PassStepSeconds = 0.01f;

    using DishList_t = std::vector<Engine::Ref<FoodMeshChangerAccrodingToItsLevel>>;
    using IconList_t = std::vector<Engine::Ref<IOrderFoodIcon>>;

    DishList_t burgerFoodMeshChangers;
    DishList_t friesFoodMeshChangers;
    DishList_t drinksFoodMeshChangers;  // type 2, chicken
    DishList_t donutFoodMeshChangers;
    DishList_t pizzaFoodMeshChangers;
    DishList_t burritoFoodMeshChangers;
    DishList_t tacosFoodMeshChangers;
    IconList_t burgerOrderUIElementsContainers;
    IconList_t friesOrderUIElementsContainers;
    IconList_t sodaOrderUIElementsContainers;  // type 2, chicken
    IconList_t donutOrderUIElementsContainers;
    IconList_t pizzaOrderUIElementsContainers;
    IconList_t burritoOrderUIElementsContainers;
    IconList_t tacosOrderUIElementsContainers;

    void Awake() override;
    void OnDestroy() override;

    // The list of a food type; null for drinks and other values.
    DishList_t* DishList(FoodType type);
    IconList_t* OrderIconList(FoodType type);

    void ChangeAllFoodModels(FoodType foodType, std::int32_t level);

private:
    Engine::Routine ChangeAllFoodMeshModels(DishList_t* list, std::int32_t level);
    Engine::Routine ChangeAllFoodOrderUIs(IconList_t* list);
};

}  // namespace Game
