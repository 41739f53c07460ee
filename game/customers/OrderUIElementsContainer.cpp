/*
 * Shows the sprite of one food on an order line and enters the line in that food's icon list,
 * through which it can be refreshed later. Start fills in missing references, draws the icon, then
 * registers; OnDestroy takes the entry out again.
 */
#include "game/customers/OrderUIElementsContainer.h"

#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/AllFoodModelChangerInSceneAccordingToItsLevel.h"

#include <algorithm>

namespace Game {

void OrderUIElementsContainer::Start() {
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!allFoodModelChangerInSceneAccordingToItsLevel) {
        allFoodModelChangerInSceneAccordingToItsLevel = AllFoodModelChangerInSceneAccordingToItsLevel::Instance();
    }
    ChangeUIAccordingToLevel();
    AddToList();
}

void OrderUIElementsContainer::OnDestroy() {
    if (!allFoodModelChangerInSceneAccordingToItsLevel) return;
    if (auto* list = allFoodModelChangerInSceneAccordingToItsLevel->OrderIconList(foodType)) {
        const IOrderFoodIcon* self = this;
        // foodType must still be the one AddToList used, since it selects the list to search.
        // References that have gone empty are swept out in the same pass.
        std::erase_if(*list, [&](const Engine::Ref<IOrderFoodIcon>& icon) { return !icon || icon.Get() == self; });
    }
}

void OrderUIElementsContainer::ChangeUIAccordingToLevel() {
    if (foodIcon && globalVariablesContainer) foodIcon->SetSprite(globalVariablesContainer->GetFoodIconWithFoodType(foodType));
}

void OrderUIElementsContainer::AddToList() {
    if (!allFoodModelChangerInSceneAccordingToItsLevel) return;
    // Drinks have no research levels and register nowhere.
    if (auto* list = allFoodModelChangerInSceneAccordingToItsLevel->OrderIconList(foodType)) {
        list->emplace_back(static_cast<IOrderFoodIcon*>(this));
    }
}

}  // namespace Game
