/*
 * Sets the bubble's food image from its machine's type, on every enable and on request, and leaves
 * the old sprite when machine, globals or image is missing.
 */
#include "game/kitchen/supplies/OutOfSupplyPopUpUI.h"

#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/FoodProductionMachine.h"

namespace Game {

void OutOfSupplyPopUpUI::OnEnable() { UpdateIcon(); }

void OutOfSupplyPopUpUI::UpdateIcon() {
    const FoodProductionMachine* machine = foodProductionMachine.Get();
    GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance();
    if (!machine || !globals || !foodIcon) return;
    foodIcon->SetSprite(globals->GetFoodIconWithFoodType(machine->foodMachineType));
}

}  // namespace Game
