#include "app/autoplay/CustomizeAction.h"

#include <exception>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "game/core/EconomyManager.h"
#include "game/core/customization/CustomizationManager.h"
#include "game/core/customization/ExtraContent.h"
#include "game/kitchen/FoodProductionMachine.h"

namespace App {

bool CustomizeAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::CustomizationManager* customization = Game::CustomizationManager::Instance();
    const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    if (customization == nullptr || wallet == nullptr) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::CustomizeSeconds;
        tile_ = CheapestLockedCashFloor(*customization);
        if (tile_ < 0 || AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen()) return false;
        const std::int32_t price = customization->customizableAreas[0].floorUnlockCosts[static_cast<std::size_t>(tile_)];
        if (wallet->CashCount() < 10.0 * price || !TapAMachineOpen(world)) return false;
        step_ = Step::Tab;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    }
    case Step::Tab: {
        step_ = Step::Tile;
        const auto* layout = world.FindObjectOfType<Game::ExtraContent>();
        const Engine::RectTransform* tab = layout ? layout->customizationUiTab.Get() : nullptr;
        if (tab != nullptr && AutoplayScreen::PressOnScreen(world, tab->GetComponent<Engine::Button>())) return true;
        step_ = Step::Watch;
        return false;
    }
    case Step::Tile:
        step_ = Step::Buy;
        return AutoplayScreen::PressOnScreen(world, TileButton(*customization));
    case Step::Buy:
        step_ = Step::Close;
        return AutoplayScreen::PressOnScreen(world, customization->button.Get());
    case Step::Close: {
        const bool pressed = AutoplayScreen::PressOnScreen(world, CloseButton(*customization));
        // A close that another panel covered is tried again: left open, the
        // panel holds the other actions back for good.
        if (pressed || !PanelOpen()) {
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::CustomizeSeconds;
        }
        return pressed;
    }
    }
    return false;
}

int CustomizeAction::CheapestLockedCashFloor(const Game::CustomizationManager& customization) {
    if (customization.customizableAreas.empty() || customization.customizationData.customizationAreasDatas.empty())
        return -1;
    const auto& costs = customization.customizableAreas[0].floorUnlockCosts;
    const auto& unlocked = customization.customizationData.customizationAreasDatas[0].unlockedFloors;
    int cheapest = -1;
    for (const auto& ref : customization.floorPurchaseUi) {
        const Game::WallAndFloorPurchaseUi* tile = ref.Get();
        if (tile == nullptr || tile->purchaseType != Game::PurchaseType::Cash) continue;
        const auto index = static_cast<std::size_t>(tile->index);
        if (index >= costs.size() || index >= unlocked.size() || unlocked[index] != 0) continue;
        if (cheapest < 0 || costs[index] < costs[static_cast<std::size_t>(cheapest)]) cheapest = tile->index;
    }
    return cheapest;
}

bool CustomizeAction::TapAMachineOpen(Engine::World& world) {
    for (Game::FoodProductionMachine* machine : world.FindObjectsOfType<Game::FoodProductionMachine>()) {
        if (machine->isBroken || !machine->CheckIfSuppliesAvailable()) continue;
        try {
            if (world.GetSystem<Engine::WorldTapDetector>().TapObject(machine->gameObject())) return true;
        } catch (const std::exception&) {
            // Nothing a player could tap either.
        }
    }
    return false;
}

const Engine::Button* CustomizeAction::TileButton(const Game::CustomizationManager& customization) const {
    for (const auto& ref : customization.floorPurchaseUi)
        if (ref && ref->index == tile_) return ref->myButton.Get();
    return nullptr;
}

bool CustomizeAction::PanelOpen() {
    const Game::CustomizationManager* customization = Game::CustomizationManager::Instance();
    const Engine::Button* close = customization ? CloseButton(*customization) : nullptr;
    return close != nullptr && close->gameObject().activeInHierarchy();
}

const Engine::Button* CustomizeAction::CloseButton(const Game::CustomizationManager& customization) {
    if (customization.floorPurchaseUi.empty() || !customization.floorPurchaseUi[0]) return nullptr;
    const Engine::Transform* page = customization.floorPurchaseUi[0]->transform().parent();
    const Engine::Transform* panel = page ? page->parent() : nullptr;
    if (panel == nullptr) return nullptr;
    for (int i = 0; i < panel->childCount(); ++i) {
        const Engine::GameObject& child = panel->GetChild(i).gameObject();
        if (child.name() == "Close") return child.GetComponent<Engine::Button>();
    }
    return nullptr;
}

}  // namespace App
