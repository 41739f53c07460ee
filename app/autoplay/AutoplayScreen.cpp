#include "app/autoplay/AutoplayScreen.h"

#include <exception>
#include <string>

#include "app/MissionsAutoplayAction.h"
#include "app/UpgradeAutoplayAction.h"
#include "app/autoplay/FreeCashAction.h"
#include "app/autoplay/SimulatedAdCloseAction.h"
#include "engine/core/World.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/customers/MarketingUIManager.h"
#include "game/customers/OrdersPanel.h"
#include "game/ftue/TutorialKeys.h"
#include "game/kitchen/FoodResearchManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"
#include "game/upgrades/rv/RvPopup.h"

namespace App {

bool AutoplayScreen::PressOnScreen(Engine::World& world, const Engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const std::string id = Engine::ScreenDump::IdOf(button->gameObject());
    return Engine::ScreenDump::Find(world, id) != nullptr && Engine::ScreenDump::Press(world, id);
}

AutoplayScreen::IndicatorTap AutoplayScreen::TapIndicator(Engine::World& world,
                                                           Engine::Ref<Engine::Button> Game::ProductionPipelineIndicatorHandler::*indicator) {
    Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
    if (handler == nullptr) return IndicatorTap::NotShown;
    Engine::Button* button = (handler->*indicator).Get();
    if (button == nullptr || !button->gameObject().activeInHierarchy()) return IndicatorTap::NotShown;
    if (Engine::ScreenDump::Find(world, Engine::ScreenDump::IdOf(button->gameObject())) != nullptr)
        return PressOnScreen(world, button) ? IndicatorTap::Pressed : IndicatorTap::Refused;
    if (!handler->isPanelOpened && PressOnScreen(world, handler->mainIndicatorButton.Get())) return IndicatorTap::Opening;
    return IndicatorTap::Refused;
}

bool AutoplayScreen::ResearchOrManagersOpen() {
    Engine::World* world = Game::GlobalVariablesContainer::Instance() ? &Game::GlobalVariablesContainer::Instance()->world() : nullptr;
    if (world == nullptr) return false;
    const auto* research = world->FindObjectOfType<Game::FoodResearchManager>(true);
    const auto* managers = world->FindObjectOfType<Game::ManagersUIPanel>(true);
    return (research != nullptr && research->closeButton && research->closeButton->gameObject().activeInHierarchy()) ||
           (managers != nullptr && managers->closeButton && managers->closeButton->gameObject().activeInHierarchy());
}

bool AutoplayScreen::OrdersPanelOpen() {
    const Game::OrdersPanel* orders = Game::OrdersPanel::Instance();
    return orders != nullptr && orders->IsOpen();
}

bool AutoplayScreen::SidePanelOpen() {
    const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
    return handler != nullptr && handler->isPanelOpened;
}

bool AutoplayScreen::OtherPanelOpen(bool countSidePanel) {
    Engine::World* world = Game::GlobalVariablesContainer::Instance() ? &Game::GlobalVariablesContainer::Instance()->world() : nullptr;
    if (world != nullptr && UpgradeAutoplayAction::AnyPanelOpen(*world)) return true;
    if (world != nullptr && MissionsAutoplayAction::PanelOpen(*world)) return true;
    if (countSidePanel && SidePanelOpen()) return true;
    if (const Game::MarketingUIManager* marketing = Game::MarketingUIManager::Instance();
        marketing != nullptr && marketing->closeButton && marketing->closeButton->gameObject().activeInHierarchy())
        return true;
    const Game::StorageRoomUiManager* storage = Game::StorageRoomUiManager::Instance;
    if (storage != nullptr && storage->canvasGroupDoFader && storage->canvasGroupDoFader->gameObject().activeInHierarchy())
        return true;
    const Game::SuppliesManagementManager* supplies = Game::SuppliesManagementManager::Instance();
    const Game::SupplyManagementUIManager* panel = supplies ? supplies->supplyManagementUIManager.Get() : nullptr;
    if (panel != nullptr && panel->closeButton && panel->closeButton->gameObject().activeInHierarchy()) return true;
    const Game::MachineRepairManager* repair = Game::MachineRepairManager::Instance();
    const Game::RepairMachineUIElementsContainer* repairPanel = repair ? repair->repairMachineUIElementsContainer.Get() : nullptr;
    if (repairPanel != nullptr && repairPanel->gameObject().activeInHierarchy()) return true;
    return ResearchOrManagersOpen();
}

bool AutoplayScreen::OfferPopupShown(Engine::World& world) {
    for (const Game::RvPopup* popup : world.FindObjectsOfType<Game::RvPopup>())
        if (popup->closeButton && popup->closeButton->gameObject().activeInHierarchy()) return true;
    return false;
}

bool AutoplayScreen::ShopOpen(Engine::World& world) { return Engine::ScreenDump::Find(world, FreeCashAction::CloseId) != nullptr; }

bool AutoplayScreen::BuyPackingArea(Engine::World& world, std::int32_t index) {
    const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    if (wallet == nullptr) return false;
    // Its tutorial leads the purchase: the hand is followed instead.
    const char* tutorial = index == 0 ? Game::TutorialKeys::DriveThruFTUEFinished : Game::TutorialKeys::DroneDeliveryFTUEFinished;
    if (world.prefs().GetInt(tutorial, 0) == 0) return false;
    for (Game::PackageAreaBuyButton* sign : world.FindObjectsOfType<Game::PackageAreaBuyButton>()) {
        if (sign->thisAreaIndex != index || wallet->CashCount() < static_cast<double>(sign->costOfThisPackingArea)) continue;
        if (sign->buyButton && PressOnScreen(world, sign->buyButton.Get())) return true;
        try {
            // A sign in the world: a tap on it, as a player would.
            return world.GetSystem<Engine::WorldTapDetector>().TapObject(sign->gameObject());
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

const Engine::Button* AutoplayScreen::ButtonOf(const Engine::Ref<Engine::GameObject>& object) {
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

bool AutoplayScreen::SimulatedAdShown(Engine::World& world) {
    for (const char* format : {"IRewardedAdResult", "IInterstitialAdResult"}) {
        const Engine::GameObject* canvas = world.Find(std::string(SimulatedAdCloseAction::CanvasPrefix) + format);
        if (canvas != nullptr && canvas->activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace App
