#include "app/autoplay/ResearchAndManagersAction.h"

#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/TutorialPurchaseSaving.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/kitchen/FoodProductionMachineUpgradeButtonUI.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/FoodResearchManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/upgrades/ManagersUpgradeUIElementsContainer.h"

namespace App {

bool ResearchAndManagersAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    auto* research = world.FindObjectOfType<Game::FoodResearchManager>(true);
    auto* managers = world.FindObjectOfType<Game::ManagersUIPanel>(true);
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::MarketingSeconds;
        if (AutoplayScreen::OtherPanelOpen() || AutoplayScreen::OrdersPanelOpen()) return false;
        if (research != nullptr && ResearchAffordable() && PressHud(world, "Research")) {
            step_ = Step::Research;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        // A hire waits while the cash is saved for what a tutorial leads to.
        row_ = AffordableRow(world);
        if (managers != nullptr && row_ != nullptr && PressHud(world, "Managers")) {
            step_ = Step::Section;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        return false;
    case Step::Research:
        step_ = Step::Close;
        for (Game::FoodProductionMachineUpgradeButtonUI* row : research->Rows())
            if (AutoplayScreen::PressOnScreen(world, row->buyButton.Get())) return true;
        return false;
    case Step::Section: {
        step_ = Step::Hire;
        if (!row_ || managers == nullptr) return false;
        const auto kind = static_cast<int>(row_->managerType);
        const std::size_t section = kind < 10 ? 0 : kind == 10 ? 1 : 2;
        auto* tab = managers->tableOfContentsButtons[section] ? managers->tableOfContentsButtons[section]->GetComponent<Engine::Button>() : nullptr;
        return AutoplayScreen::PressOnScreen(world, tab);
    }
    case Step::Hire:
        step_ = Step::Close;
        return row_ && AutoplayScreen::PressOnScreen(world, row_->button.Get());
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::MarketingSeconds;
        if (research != nullptr && AutoplayScreen::PressOnScreen(world, research->closeButton.Get())) return true;
        return managers != nullptr && AutoplayScreen::PressOnScreen(world, managers->closeButton.Get());
    }
    return false;
}

bool ResearchAndManagersAction::PressHud(Engine::World& world, std::string_view name) {
    const Game::GlobalVariablesContainer* registry = Game::GlobalVariablesContainer::Instance();
    const auto hud = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex(name));
    if (registry == nullptr || hud >= registry->hudButtons.size() || !registry->hudButtons[hud]) return false;
    return AutoplayScreen::PressOnScreen(world, registry->hudButtons[hud]->GetComponent<Engine::Button>());
}

bool ResearchAndManagersAction::ResearchAffordable() {
    const Game::FoodProductionManager* machines = Game::FoodProductionManager::Instance();
    const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    if (machines == nullptr || wallet == nullptr) return false;
    for (Game::FoodType type : machines->availableFoodProductionMachines) {
        const Game::FoodMachineDatasSO* record = machines->GetFoodMachineData(type);
        if (record == nullptr || record->machineLevel >= Game::FoodProductionMachineUpgradeButtonUI::MaxResearchLevel) continue;
        const std::int64_t price = record->machineLevel == 1 ? record->machineUpgradeCostLevel3 : record->machineUpgradeCostLevel2;
        if (wallet->ChefsHatCount() >= price) return true;
    }
    return false;
}

Game::ManagersUpgradeUIElementsContainer* ResearchAndManagersAction::AffordableRow(Engine::World& world) {
    for (auto* row : world.FindObjectsOfType<Game::ManagersUpgradeUIElementsContainer>(true))
        if (row->CheckIfNeedToShowMark()) return row;
    return nullptr;
}

}  // namespace App
