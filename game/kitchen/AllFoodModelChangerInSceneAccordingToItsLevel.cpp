/*
 * Re-skins the dishes and order icons of one food when its level changes. ChangeAllFoodModels
 * picks the food's two lists and starts one routine for each; both run PacedPass, which works on
 * the member lists in place and drops dead entries as it meets them. Awake and OnDestroy keep the
 * static instance pointer.
 */
#include "game/kitchen/AllFoodModelChangerInSceneAccordingToItsLevel.h"

#include "engine/core/GameObject.h"
#include "engine/time/RoutineWaits.h"
#include "game/kitchen/FoodMeshChangerAccrodingToItsLevel.h"

namespace Game {
namespace {

// Shared by both passes: a destroyed entry is dropped and the entry that
// moves into its place is visited next, after the same pause.
template <class List, class Apply>
Engine::Routine PacedPass(List* list, Apply apply) {
    // An index is used because the list may change during a pause; the size and the entry are read
    // anew each turn. With three entries and the second destroyed, the steps are: apply 0, erase
    // 1, apply the old third at index 1. That makes three pauses, 0.03 s in all.
    std::size_t index = 0;
    while (index < list->size()) {
        auto& entry = (*list)[index];
        if (!entry) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            apply(*entry);
            ++index;
        }
        co_await Engine::Seconds(AllFoodModelChangerInSceneAccordingToItsLevel::PassStepSeconds);
    }
}

}  // namespace

void AllFoodModelChangerInSceneAccordingToItsLevel::Awake() {
    // The first instance to wake keeps the pointer. OnDestroy clears it only for that instance, so
    // removing a duplicate leaves the pointer intact.
    if (!allFoodModelChangerInSceneAccordingToItsLevel) allFoodModelChangerInSceneAccordingToItsLevel = this;
}

void AllFoodModelChangerInSceneAccordingToItsLevel::OnDestroy() {
    if (allFoodModelChangerInSceneAccordingToItsLevel == this) allFoodModelChangerInSceneAccordingToItsLevel = nullptr;
}

// Keep the cases here in step with OrderIconList: ChangeAllFoodModels does nothing for a food when
// either function returns null.
AllFoodModelChangerInSceneAccordingToItsLevel::DishList_t* AllFoodModelChangerInSceneAccordingToItsLevel::DishList(
    FoodType type) {
    switch (type) {
        case FoodType::Burger: return &burgerFoodMeshChangers;
        case FoodType::Fries: return &friesFoodMeshChangers;
        case FoodType::Chicken: return &drinksFoodMeshChangers;
        case FoodType::Donut: return &donutFoodMeshChangers;
        case FoodType::Pizza: return &pizzaFoodMeshChangers;
        case FoodType::Burrito: return &burritoFoodMeshChangers;
        case FoodType::Tacos: return &tacosFoodMeshChangers;
        default: return nullptr;
    }
}

AllFoodModelChangerInSceneAccordingToItsLevel::IconList_t*
AllFoodModelChangerInSceneAccordingToItsLevel::OrderIconList(FoodType type) {
    switch (type) {
        case FoodType::Burger: return &burgerOrderUIElementsContainers;
        case FoodType::Fries: return &friesOrderUIElementsContainers;
        case FoodType::Chicken: return &sodaOrderUIElementsContainers;
        case FoodType::Donut: return &donutOrderUIElementsContainers;
        case FoodType::Pizza: return &pizzaOrderUIElementsContainers;
        case FoodType::Burrito: return &burritoOrderUIElementsContainers;
        case FoodType::Tacos: return &tacosOrderUIElementsContainers;
        default: return nullptr;
    }
}

void AllFoodModelChangerInSceneAccordingToItsLevel::ChangeAllFoodModels(FoodType foodType, std::int32_t level) {
    DishList_t* dishes = DishList(foodType);
    IconList_t* icons = OrderIconList(foodType);
    if (!dishes || !icons) return;
    // The two passes run side by side. Only the dish pass is given the level; the icons are told
    // to update without it.
    StartRoutine(ChangeAllFoodMeshModels(dishes, level));
    StartRoutine(ChangeAllFoodOrderUIs(icons));
}

Engine::Routine AllFoodModelChangerInSceneAccordingToItsLevel::ChangeAllFoodMeshModels(DishList_t* list,
                                                                                      std::int32_t level) {
    return PacedPass(list, [level](FoodMeshChangerAccrodingToItsLevel& dish) {
        if (dish.gameObject().activeInHierarchy()) dish.ChangeFoodMeshWithGivenLevel(level);
    });
}

Engine::Routine AllFoodModelChangerInSceneAccordingToItsLevel::ChangeAllFoodOrderUIs(IconList_t* list) {
    return PacedPass(list, [](IOrderFoodIcon& icon) {
        // The icon interface is not itself a component, so the cast finds the object behind it. An
        // icon that is no component has no active state to test and is updated regardless.
        auto* component = dynamic_cast<Engine::Component*>(&icon);
        if (!component || component->gameObject().activeInHierarchy()) icon.ChangeUIAccordingToLevel();
    });
}

}  // namespace Game
