/*
 * Switches the row between two layouts for a machine tab. One answer decides the offer's
 * visibility, the tab's width and its label, so the three stay in step.
 */
#include "game/core/customization/ExtraContent.h"

#include "engine/core/GameObject.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/IMachineManager.h"

namespace Game {

bool ExtraContent::MachineOfferOpen(std::int32_t index) {
    const FoodProductionManager* registry = FoodProductionManager::Instance();
    if (registry == nullptr) return false;
    const FoodProductionMachine* machine = registry->Machine(static_cast<FoodType>(index));
    const IMachineManager* manager = machine != nullptr ? machine->managerCharacter.Get() : nullptr;
    // With no machine or no manager character this stays false, and the answer then depends only
    // on whether automatic production is running.
    const bool hired = manager != nullptr && manager->IsHired();
    return !hired && !registry->IsAutoProdcutionRunning(index);
}

void ExtraContent::ModifyPanelForUiTab(std::int32_t index) {
    AutoProductionUIPanel* offer = autoProductionUIPanel.Get();
    // Without the offer panel, the tab and label keep their last layout too.
    if (offer == nullptr) return;
    const bool shown = canShowManagerUiPanel ? canShowManagerUiPanel(index) : MachineOfferOpen(index);
    offer->gameObject().SetActive(shown);
    if (shown) offer->ModifyPopupForUiTab(index);
    if (Engine::RectTransform* tab = customizationUiTab.Get())
        tab->SetSizeDelta({shown ? NarrowTabWidth : WideTabWidth, TabHeight});
    if (Engine::Text* label = customizationText.Get()) label->SetText(shown ? NarrowTabLabel : customizeAreaTitle);
}

}  // namespace Game
