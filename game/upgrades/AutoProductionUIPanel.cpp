/*
 * Fits the manager offer to the selected machine tab. The tab index picks both the description and
 * the manager, whose hired state decides whether the gems button is visible; the wallet then
 * decides whether it can be pressed.
 */
#include "game/upgrades/AutoProductionUIPanel.h"

#include "engine/core/GameObject.h"
#include "game/core/EconomyManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"

#include <string>

namespace Game {

void AutoProductionUIPanel::ModifyPopupForUiTab(std::int32_t RvPopIndex) {
    currentIndex = RvPopIndex;
    UpdateDescriptionText(RvPopIndex);
    const ManagersManager* managers = ManagersManager::Instance();
    // An index outside the list, or an empty slot, gives no manager, which hides the gems button
    // just as a hired one does.
    const ManagerCharacter* manager =
        managers && RvPopIndex >= 0 && static_cast<std::size_t>(RvPopIndex) < managers->managerCharacters.size()
            ? managers->managerCharacters[static_cast<std::size_t>(RvPopIndex)].Get()
            : nullptr;
    if (Engine::Button* gems = gemsButton.Get()) gems->gameObject().SetActive(manager != nullptr && !manager->isHired);
    ManageGemsButtonActive();
}

void AutoProductionUIPanel::UpdateDescriptionText(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= DescriptionTexts.size() || !discriptionText) return;
    discriptionText->SetText(std::string(DescriptionTexts[static_cast<std::size_t>(index)]));
}

// Exactly 20 gems is enough; without a wallet the button is disabled.
void AutoProductionUIPanel::ManageGemsButtonActive() {
    const EconomyManager* wallet = EconomyManager::Instance();
    if (Engine::Button* gems = gemsButton.Get()) gems->SetInteractable(wallet != nullptr && wallet->GemsCount() >= GemsPrice);
}

}  // namespace Game
