#include "app/RestaurantAutoplay.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/MissionsAutoplayAction.h"
#include "app/TesterGUICloseAction.h"
#include "app/UpgradeAutoplayAction.h"
#include "engine/core/GameObject.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"
#include "engine/storage/Prefs.h"
#include "game/core/EconomyManager.h"
#include "game/core/NotEnoughMoneyPopUpManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/core/WelcomeBackManager.h"
#include "game/core/customization/CustomizationManager.h"
#include "game/core/customization/ExtraContent.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/MarketingUIManager.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drivethru/DriveThruNewOrderUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderCompletedUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/customers/CompletedOrderCard.h"
#include "game/customers/drone/DDNewOrderUIElementsContainer.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/customers/drone/NewOrderUICharactersButtons.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "app/TutorialAutoplay.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/packing/PackageAreaBuyButton.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionMachineButton.h"
#include "game/kitchen/FoodProductionMachineBuyButton.h"
#include "game/kitchen/FoodProductionMachineUpgradeButtonUI.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/FoodResearchManager.h"
#include "game/kitchen/managers/ManagersUIPanel.h"
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"
#include "game/upgrades/ManagersUpgradeUIElementsContainer.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packaging/StorageRoomUiElementsContainer.h"
#include "game/kitchen/packaging/StorageRoomUiManager.h"
#include "game/kitchen/supplies/DrinkSupply.h"
#include "game/kitchen/supplies/FoodSupplyStack.h"
#include "game/kitchen/supplies/SupplierUIElementsContainer.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/kitchen/supplies/SupplyManagementUIManager.h"
#include "game/kitchen/supplies/TruckSupply.h"
#include "game/upgrades/rv/RvPopup.h"
#include "game/upgrades/shop/FreeCash.h"
#include "game/upgrades/shop/FreeGems.h"
#include "engine/camera/CameraSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/core/indicators/ProductionPipelineIndicatorHandler.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/repair/RepairTimerProgressBar.h"
#include "game/kitchen/rest/CharacterSleepManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"

namespace App {
namespace {

bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Once per second: the consent platform's panel is answered with "Accept all".
class ConsentAction {
public:
    static constexpr const char* AcceptId = "ConsentDialog/AcceptAll";

    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return Engine::ScreenDump::Find(world, AcceptId) != nullptr && Engine::ScreenDump::Press(world, AcceptId);
    }

private:
    double next_ = 0.0;
};

// Presses a button the way a player would; false when it is not on screen,
// covered or not interactable.
bool PressOnScreen(Engine::World& world, const Engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const std::string id = Engine::ScreenDump::IdOf(button->gameObject());
    return Engine::ScreenDump::Find(world, id) != nullptr && Engine::ScreenDump::Press(world, id);
}

// A tap on an indicator of the side panel, as a player makes it: the main
// button first while the panel is closed, the indicator once it has slid in.
enum class IndicatorTap { NotShown, Opening, Pressed, Refused };

IndicatorTap TapIndicator(Engine::World& world,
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

// Once a second: a side panel left open over two checks in a row (its
// indicator went before the tap) is closed with its main button.
class SidePanelCloseAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
        const bool open = handler != nullptr && handler->isPanelOpened;
        const bool wasOpen = wasOpen_;
        wasOpen_ = open;
        if (!open || !wasOpen) return false;
        wasOpen_ = false;
        return PressOnScreen(world, handler->mainIndicatorButton.Get());
    }

private:
    double next_ = 0.0;
    bool wasOpen_ = false;
};

// Once a second: the not-enough-money popup, once it shows, is closed with
// its close button (the autoplay watches no video for a top-up).
class NotEnoughPopupCloseAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        const Game::NotEnoughMoneyPopUpManager* popup = Game::NotEnoughMoneyPopUpManager::Instance();
        Engine::CanvasGroup* canvas = popup ? popup->notEnoughPopupCanvas.Get() : nullptr;
        if (canvas == nullptr || !canvas->gameObject().activeInHierarchy() || !canvas->interactable()) return false;
        Engine::Transform* close = canvas->transform().Find("Close");
        return close != nullptr && PressOnScreen(world, close->gameObject().GetComponent<Engine::Button>());
    }

private:
    double next_ = 0.0;
};

// An offer popup that shows is closed with its close button: the autoplay
// takes no offer, so the scheduled popups never block the other actions.
class OffersAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        for (const Game::RvPopup* popup : world.FindObjectsOfType<Game::RvPopup>())
            if (PressOnScreen(world, popup->closeButton.Get())) return true;
        return false;
    }

private:
    double next_ = 0.0;
};

// The research or the managers panel is open.
bool ResearchOrManagersOpen() {
    Engine::World* world = Game::GlobalVariablesContainer::Instance() ? &Game::GlobalVariablesContainer::Instance()->world() : nullptr;
    if (world == nullptr) return false;
    const auto* research = world->FindObjectOfType<Game::FoodResearchManager>(true);
    const auto* managers = world->FindObjectOfType<Game::ManagersUIPanel>(true);
    return (research != nullptr && research->closeButton && research->closeButton->gameObject().activeInHierarchy()) ||
           (managers != nullptr && managers->closeButton && managers->closeButton->gameObject().activeInHierarchy());
}

// The research and managers tutorials end with their panel open: once no
// step holds the screen it is closed, as a player goes back to the kitchen.
class ResearchOrManagersCloseAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_ || Game::FTUEManager::StepShown()) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        const auto* research = world.FindObjectOfType<Game::FoodResearchManager>(true);
        const auto* managers = world.FindObjectOfType<Game::ManagersUIPanel>(true);
        for (Engine::Button* close : {research != nullptr ? research->closeButton.Get() : nullptr,
                                      managers != nullptr ? managers->closeButton.Get() : nullptr})
            if (close != nullptr && close->gameObject().activeInHierarchy() && PressOnScreen(world, close)) return true;
        return false;
    }

private:
    double next_ = 0.0;
};

// One panel at a time: the others wait while the Orders panel is open.
bool OrdersPanelOpen() {
    const Game::OrdersPanel* orders = Game::OrdersPanel::Instance();
    return orders != nullptr && orders->IsOpen();
}

// The side panel of indicators is open.
bool SidePanelOpen() {
    const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
    return handler != nullptr && handler->isPanelOpened;
}

// The storage room's, the supply, an upgrade or the marketing panel is open
// (or the side panel, unless the caller taps its indicators).
bool OtherPanelOpen(bool countSidePanel = true) {
    Engine::World* world = Game::GlobalVariablesContainer::Instance() ? &Game::GlobalVariablesContainer::Instance()->world() : nullptr;
    if (world != nullptr && UpgradeAutoplayAction::AnyPanelOpen(*world)) return true;
    if (MissionsAutoplayAction::PanelOpen()) return true;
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

// An offer popup is on screen.
bool OfferPopupShown(Engine::World& world) {
    for (const Game::RvPopup* popup : world.FindObjectsOfType<Game::RvPopup>())
        if (popup->closeButton && popup->closeButton->gameObject().activeInHierarchy()) return true;
    return false;
}

// Once per second: a tap on each green button whose machine shows demand.
class ProduceAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        bool acted = false;
        auto& taps = world.GetSystem<Engine::WorldTapDetector>();
        world.FindObjectsOfType(buttons_);
        for (Game::FoodProductionMachineButton* button : buttons_) {
            const Game::FoodProductionMachine* machine = button->foodProductionMachine.Get();
            if (machine == nullptr || !Shown(button->greenButton) || !Shown(machine->ordersCanvas)) continue;
            try {
                acted = taps.TapObject(button->gameObject()) || acted;
            } catch (const std::exception&) {
                // No collider or no camera: nothing a player could tap either.
            }
        }
        return acted;
    }

private:
    double next_ = 0.0;
    std::vector<Game::FoodProductionMachineButton*> buttons_;  // kept: asked again and again
};

// The storage room's empty mark: open the room, buy, close.
class PackagingAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::StorageRoomManager* storage = Game::StorageRoomManager::Instance;
        Game::StorageRoomUiManager* panel = Game::StorageRoomUiManager::Instance;
        if (storage == nullptr || panel == nullptr) return false;
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (OrdersPanelOpen()) return false;
            switch (TapIndicator(world, &Game::ProductionPipelineIndicatorHandler::packgingSupplyIndicator)) {
            case IndicatorTap::Opening:
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            case IndicatorTap::Pressed:
                step_ = Step::Buy;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            case IndicatorTap::NotShown:
            case IndicatorTap::Refused:
                break;
            }
            // Else from the storage room's own mark.
            if (!Shown(storage->exclamationMark)) return false;
            if (!PressOnScreen(world, storage->areaInteractableButton.Get())) return false;
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case Step::Buy: {
            step_ = Step::Close;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            for (Game::StorageRoomUiElementsContainer* row : world.FindObjectsOfType<Game::StorageRoomUiElementsContainer>()) {
                if (PressOnScreen(world, row->buyButton.Get())) return true;
            }
            return false;
        }
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return PressOnScreen(world, panel->closeButton.Get());
        }
        return false;
    }

private:
    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

// A machine whose stack or tank alarms and whose button is red: tap the
// machine, press the largest offer the cash buys, close the panel.
class SuppliesAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::SuppliesManagementManager* supplies = Game::SuppliesManagementManager::Instance();
        Game::SupplyManagementUIManager* panel = supplies ? supplies->supplyManagementUIManager.Get() : nullptr;
        if (panel == nullptr) return false;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (OrdersPanelOpen()) return false;
            // The indicator opens the panel on the first supply it lists, which
            // may be one whose machine is not out yet: then the machine tap.
            switch (FirstListedAlarms(*supplies)
                        ? TapIndicator(world, &Game::ProductionPipelineIndicatorHandler::supplyIndcator)
                        : IndicatorTap::NotShown) {
            case IndicatorTap::Opening:
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            case IndicatorTap::Pressed:
                step_ = Step::Buy;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            case IndicatorTap::NotShown:
            case IndicatorTap::Refused:
                break;
            }
            if (!TapAlarmingMachine(world, *supplies)) return false;
            step_ = Step::Buy;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        case Step::Buy: {
            step_ = Step::Close;
            Game::SupplierUIElementsContainer* best = nullptr;
            for (const auto& ref : panel->supplierUIElementsContainers) {
                Game::SupplierUIElementsContainer* row = ref.Get();
                if (row == nullptr || !ButtonShown(row->buyButton) || !row->buyButton->IsInteractable()) continue;
                if (best == nullptr || row->supplyCount > best->supplyCount) best = row;
            }
            return best != nullptr && PressOnScreen(world, best->buyButton.Get());
        }
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return PressOnScreen(world, panel->closeButton.Get());
        }
        return false;
    }

private:
    static bool ButtonShown(const Engine::Ref<Engine::Button>& button) {
        return button && button->gameObject().activeInHierarchy();
    }

    static bool Alarming(const Game::SuppliesManagementManager& supplies, std::int32_t i) {
        const Game::FoodSupplyStack* stack = supplies.Stack(i);
        if (stack != nullptr) return stack->gameObject().activeInHierarchy() && stack->Alarming();
        const Game::DrinkSupply* tank = supplies.Tank(i - Game::SuppliesManagementManager::FoodStackCount);
        return tank != nullptr && tank->gameObject().activeInHierarchy() && tank->Alarming();
    }

    static bool FirstListedAlarms(Game::SuppliesManagementManager& supplies) {
        const Game::ProductionPipelineIndicatorHandler* handler = Game::ProductionPipelineIndicatorHandler::Instance;
        if (handler == nullptr || handler->stackOutOfSuppliesIndices.empty()) return false;
        const std::int32_t first = handler->stackOutOfSuppliesIndices.front();
        // A load already on its way: nothing to buy yet.
        const Game::TruckSupply* truck = supplies.Truck(first);
        return Alarming(supplies, first) && (truck == nullptr || !truck->isBusy);
    }

    static bool TapAlarmingMachine(Engine::World& world, Game::SuppliesManagementManager& supplies) {
        auto& taps = world.GetSystem<Engine::WorldTapDetector>();
        std::vector<Game::FoodProductionMachineButton*> buttons;
        for (std::int32_t i = 0; i < Game::SuppliesManagementManager::TruckCount; ++i) {
            if (!Alarming(supplies, i)) continue;
            // Looked up once, at the first alarming stack.
            if (buttons.empty()) buttons = world.FindObjectsOfType<Game::FoodProductionMachineButton>();
            for (Game::FoodProductionMachineButton* button : buttons) {
                Game::FoodProductionMachine* machine = button->foodProductionMachine.Get();
                // A broken machine's tap opens its repair, which the repair action sees to.
                if (machine == nullptr || static_cast<std::int32_t>(machine->foodMachineType) != i ||
                    !Shown(button->redButton) || machine->isBroken)
                    continue;
                try {
                    if (taps.TapObject(machine->gameObject())) return true;
                } catch (const std::exception&) {
                    // Nothing a player could tap either.
                }
            }
        }
        return false;
    }

    enum class Step { Watch, Buy, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

// Once a minute, with no campaign running and cash for twice the cheapest
// cash price: the marketing panel from its HUD button, that campaign's tab,
// its cash button, and the panel closed again.
class MarketingAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::MarketingUIManager* panel = Game::MarketingUIManager::Instance();
        const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
        const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
        if (panel == nullptr || save == nullptr || wallet == nullptr) return false;
        const Game::Marketing& marketing = save->allSaveDatas.marketing;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        switch (step_) {
        case Step::Watch: {
            next_ = now + RestaurantAutoplay::MarketingSeconds;
            tab_ = CheapestCampaign(marketing);
            // A seat or a hire within reach comes first.
            if (UpgradeAutoplayAction::SavingForCounted(world)) return false;
            if (marketing.adCampaignActive || tab_ < 0 ||
                wallet->CashCount() < 2.0 * marketing.adCampaigns[static_cast<std::size_t>(tab_)].cashCost)
                return false;
            const Game::GlobalVariablesContainer* registry = Game::GlobalVariablesContainer::Instance();
            const auto hud = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex("Marketing"));
            if (registry == nullptr || hud >= registry->hudButtons.size() || !registry->hudButtons[hud]) return false;
            if (!PressOnScreen(world, registry->hudButtons[hud]->GetComponent<Engine::Button>())) return false;
            step_ = Step::Tab;
            next_ = now + RestaurantAutoplay::PanelStepSeconds;
            return true;
        }
        case Step::Tab:
            step_ = Step::Buy;
            if (static_cast<std::size_t>(tab_) < panel->tabLooks.size())
                return PressOnScreen(world, panel->tabLooks[static_cast<std::size_t>(tab_)].button.Get());
            return false;
        case Step::Buy:
            step_ = Step::Close;
            return PressOnScreen(world, panel->cashButton.Get());
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::MarketingSeconds;
            return PressOnScreen(world, panel->closeButton.Get());
        }
        return false;
    }

    // The cash the action waits for before it starts a campaign, once
    // SaveForCampaignSeconds passed since one ran (`lastRun`, kept by the
    // caller); 0 before that, while one runs or when none can be started
    // from the HUD.
    static double SavingFor(Engine::World& world, double& lastRun) {
        const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
        const Game::GlobalVariablesContainer* registry = Game::GlobalVariablesContainer::Instance();
        if (save == nullptr || registry == nullptr) return 0.0;
        const double now = world.time().time();
        if (save->allSaveDatas.marketing.adCampaignActive) lastRun = now;
        if (now - lastRun < RestaurantAutoplay::SaveForCampaignSeconds) return 0.0;
        const auto hud = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex("Marketing"));
        if (hud >= registry->hudButtons.size() || !registry->hudButtons[hud] ||
            Engine::ScreenDump::Find(world, Engine::ScreenDump::IdOf(registry->hudButtons[hud]->gameObject())) == nullptr)
            return 0.0;
        const int cheapest = CheapestCampaign(save->allSaveDatas.marketing);
        return cheapest < 0 ? 0.0 : 2.0 * save->allSaveDatas.marketing.adCampaigns[static_cast<std::size_t>(cheapest)].cashCost;
    }

private:
    static int CheapestCampaign(const Game::Marketing& marketing) {
        int cheapest = -1;
        for (std::size_t i = 0; i < marketing.adCampaigns.size(); ++i)
            if (cheapest < 0 || marketing.adCampaigns[i].cashCost < marketing.adCampaigns[static_cast<std::size_t>(cheapest)].cashCost)
                cheapest = static_cast<int>(i);
        return cheapest;
    }

    enum class Step { Watch, Tab, Buy, Close };
    Step step_ = Step::Watch;
    int tab_ = -1;
    double next_ = 0.0;
};

// Every five minutes, with cash for ten times the cheapest locked cash floor
// of the production area: a machine tapped open, "Customize Area", that
// tile, the buy button, and the panel closed.
class CustomizeAction {
public:
    bool operator()(Engine::World& world) {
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
            if (tile_ < 0 || OrdersPanelOpen() || OtherPanelOpen()) return false;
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
            if (tab != nullptr && PressOnScreen(world, tab->GetComponent<Engine::Button>())) return true;
            step_ = Step::Watch;
            return false;
        }
        case Step::Tile:
            step_ = Step::Buy;
            return PressOnScreen(world, TileButton(*customization));
        case Step::Buy:
            step_ = Step::Close;
            return PressOnScreen(world, customization->button.Get());
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::CustomizeSeconds;
            return PressOnScreen(world, CloseButton(*customization));
        }
        return false;
    }

private:
    static int CheapestLockedCashFloor(const Game::CustomizationManager& customization) {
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
    // A machine whose tap opens its upgrade panel: working and supplied.
    static bool TapAMachineOpen(Engine::World& world) {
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
    const Engine::Button* TileButton(const Game::CustomizationManager& customization) const {
        for (const auto& ref : customization.floorPurchaseUi)
            if (ref && ref->index == tile_) return ref->myButton.Get();
        return nullptr;
    }
public:
    // "Customize Area" is open: the order pop-ups wait, the Orders panel would cover its close button.
    static bool PanelOpen() {
        const Game::CustomizationManager* customization = Game::CustomizationManager::Instance();
        const Engine::Button* close = customization ? CloseButton(*customization) : nullptr;
        return close != nullptr && close->gameObject().activeInHierarchy();
    }

private:
    // The panel's close button, beside its pages.
    static const Engine::Button* CloseButton(const Game::CustomizationManager& customization) {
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

    enum class Step { Watch, Tab, Tile, Buy, Close };
    Step step_ = Step::Watch;
    int tile_ = -1;
    double next_ = 0.0;
};

// Once a second, with no repair running: a machine whose bar shows its error
// icon is tapped; in its panel the cash repair is pressed when it can be,
// else the panel is closed.
class RepairAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::MachineRepairManager* repair = Game::MachineRepairManager::Instance();
        Game::RepairMachineUIElementsContainer* panel = repair ? repair->repairMachineUIElementsContainer.Get() : nullptr;
        if (panel == nullptr) return false;
        switch (step_) {
        case Step::Watch: {
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (panel->gameObject().activeInHierarchy()) {
                // Open already (a tap meant for the supplies found the machine broken).
                step_ = Step::Repair;
                return false;
            }
            if (repair->RepairRunning() || OrdersPanelOpen() || OtherPanelOpen(false)) return false;
            switch (TapIndicator(world, &Game::ProductionPipelineIndicatorHandler::machineBreakIndicator)) {
            case IndicatorTap::Opening:
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            case IndicatorTap::Pressed:
                // It opens the first broken machine's panel.
                step_ = Step::Repair;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            case IndicatorTap::NotShown:
            case IndicatorTap::Refused:
                break;
            }
            if (SidePanelOpen()) return false;
            world.FindObjectsOfType(bars_);
            auto& taps = world.GetSystem<Engine::WorldTapDetector>();
            for (Game::RepairTimerProgressBar* bar : bars_) {
                Game::FoodProductionMachine* machine = bar->foodProductionMachine.Get();
                if (machine == nullptr || !Shown(bar->errorIcon)) continue;
                try {
                    if (!taps.TapObject(machine->gameObject())) continue;
                } catch (const std::exception&) {
                    continue;  // nothing a player could tap either
                }
                step_ = Step::Repair;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            }
            return false;
        }
        case Step::Repair: {
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (PressOnScreen(world, panel->repairWithCashButton.Get())) {
                // Then the countdown view is closed, as a player goes back to the kitchen.
                step_ = Step::Close;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            }
            return PressOnScreen(world, panel->closeButton.Get());
        }
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return PressOnScreen(world, panel->closeButton.Get());
        }
        return false;
    }

private:
    enum class Step { Watch, Repair, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
    std::vector<Game::RepairTimerProgressBar*> bars_;  // kept: asked again and again
};

// Once a second: a shown sleeping-worker button is pressed (the camera goes to
// a sleeper); once the camera is free again every sleeper is tapped awake and
// the wheel zooms the camera back out over the whole restaurant.
class SleepersAction {
public:
    // The focus lets the camera go after 0.5 s.
    static constexpr float WakeAfterSeconds = 0.6f;
    static constexpr float ZoomOutWheel = 40.0f * 120.0f;

    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::SleepingCharacterManager* sleepers = Game::SleepingCharacterManager::Instance();
        const Engine::CanvasGroup* group = sleepers ? sleepers->sleepingButton.Get() : nullptr;
        if (group == nullptr) return false;
        if (!waking_) {
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (group->alpha() <= 0.0f || OrdersPanelOpen() || OtherPanelOpen()) return false;
            if (tapAfterZoomOut_) {
                tapAfterZoomOut_ = false;
                if (TapSleepers(world, *sleepers)) return true;
            }
            if (!PressOnScreen(world, group->GetComponent<Engine::Button>())) {
                // The button cannot be reached: the sleepers are tapped where they stand.
                return TapSleepers(world, *sleepers);
            }
            waking_ = true;
            next_ = now + WakeAfterSeconds;
            return true;
        }
        waking_ = false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        // The focus may leave a sleeper off the screen (the camera keeps to
        // its bounds): after the zoom out, the next turn taps them directly.
        tapAfterZoomOut_ = !TapSleepers(world, *sleepers);
        ZoomOut(world);
        return true;
    }

    static bool TapSleepers(Engine::World& world, const Game::SleepingCharacterManager& sleepers) {
        auto& taps = world.GetSystem<Engine::WorldTapDetector>();
        bool tapped = false;
        // Copied: each wake-up takes its worker off the list.
        const std::vector<Engine::Ref<Game::CharacterSleepManager>> asleep = sleepers.currentSleepingCharacters;
        for (const auto& sleeper : asleep) {
            if (!sleeper) continue;
            try {
                tapped = taps.TapObject(sleeper->gameObject()) || tapped;
            } catch (const std::exception&) {
                // No collider or no camera: nothing a player could tap either.
            }
        }
        return tapped;
    }

    // The wheel over a point of the restaurant that no interface covers (the
    // camera ignores a wheel over the interface).
    static void ZoomOut(Engine::World& world) {
        const auto& screen = world.GetSystem<Engine::CameraSystem>();
        auto& ui = world.GetSystem<Engine::EventSystem>();
        const float width = static_cast<float>(screen.screenWidth());
        const float height = static_cast<float>(screen.screenHeight());
        for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, std::pair{0.5f, 0.35f}, std::pair{0.5f, 0.65f},
                                     std::pair{0.25f, 0.5f}, std::pair{0.75f, 0.5f}, std::pair{0.25f, 0.3f},
                                     std::pair{0.75f, 0.3f}, std::pair{0.25f, 0.7f}, std::pair{0.75f, 0.7f}}) {
            const Engine::Vector2 at{width * fx, height * fy};
            if (ui.IsPointerOverUI(at)) continue;
            auto& input = world.GetSystem<Engine::Input>();
            input.InjectMousePosition(at);
            input.InjectScroll(-ZoomOutWheel);
            return;
        }
    }

private:
    bool waking_ = false;
    bool tapAfterZoomOut_ = false;
    double next_ = 0.0;
};

// The welcome-back panel: ask for the video, and take the plain amount when
// the panel is still open a second later.
class WelcomeBackAction {
public:
    bool operator()(Engine::World& world) {
        const Game::WelcomeBackManager* manager = Game::WelcomeBackManager::Instance();
        if (manager == nullptr || !manager->PanelOpen()) {
            videoAsked_ = false;
            next_ = 0.0;
            return false;
        }
        const double now = world.time().time();
        if (now < next_) return false;
        // A press lands over the next frames: look again a second later.
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (!videoAsked_) {
            videoAsked_ = PressOnScreen(world, manager->videoClaimButton.Get());
            return videoAsked_;
        }
        return PressOnScreen(world, manager->claimButton.Get());
    }

private:
    bool videoAsked_ = false;
    double next_ = 0.0;
};

// Once a simulated second: a cross-promotion page of the web view gets
// closed (the rewarded one once it reads "Reward earned"); its "Install" is
// never pressed.
class WebViewPageCloseAction {
public:
    static constexpr const char* InterstitialPrefix = "WebView Interstitial/";
    static constexpr const char* RewardedPrefix = "WebView Rewarded/";

    bool operator()(Engine::World& world) {
        const double now = world.time().unscaledTime();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        const std::vector<Engine::ScreenDump::Item> items = Engine::ScreenDump::List(world);
        bool rewardEarned = false;
        for (const Engine::ScreenDump::Item& item : items)
            if (item.id.rfind(RewardedPrefix, 0) == 0 && item.text == "Reward earned") rewardEarned = true;
        for (const Engine::ScreenDump::Item& item : items) {
            if (item.kind != Engine::ScreenDump::Kind::Button || item.text != "Close") continue;
            if (item.id.rfind(InterstitialPrefix, 0) == 0 || (rewardEarned && item.id.rfind(RewardedPrefix, 0) == 0))
                return Engine::ScreenDump::Press(world, item.id);
        }
        return false;
    }

private:
    double next_ = 0.0;
};

// Once a simulated second: a simulated full-screen ad (a simulated provider's
// or the desktop mediation SDK's) whose Close button is up gets closed.
class SimulatedAdCloseAction {
public:
    static constexpr const char* CanvasPrefix = "Canvas Dummy Ad ";
    static constexpr const char* SdkCanvasPrefix = "MaxSdkAd ";

    bool operator()(Engine::World& world) {
        const double now = world.time().unscaledTime();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        for (const Engine::ScreenDump::Item& item : Engine::ScreenDump::List(world)) {
            if (item.kind != Engine::ScreenDump::Kind::Button) continue;
            if (item.id.rfind(CanvasPrefix, 0) != 0 && item.id.rfind(SdkCanvasPrefix, 0) != 0) continue;
            if (item.id.size() < 12 || item.id.compare(item.id.size() - 12, 12, "/closeButton") != 0) continue;
            return Engine::ScreenDump::Press(world, item.id);
        }
        return false;
    }

private:
    double next_ = 0.0;
};

// Once a second, with no panel open: when the free cash or free gems tile
// can be claimed, the shop from its HUD button, each free tile's claim, and
// the shop closed again; a shop found open otherwise is closed.
class FreeCashAction {
public:
    static constexpr const char* ShopButtonId = "HUD/Shop";
    static constexpr const char* CloseId = "HUD/ShopPanel/Close";

    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        Game::FreeCash* cash = world.FindObjectOfType<Game::FreeCash>(true);
        Game::FreeGems* gems = world.FindObjectOfType<Game::FreeGems>(true);
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::ActSeconds;
            // A shop left open (a close that missed, a tap that fell through to its button) would
            // cover the HUD for good: it is closed first.
            if (Engine::ScreenDump::Find(world, CloseId) != nullptr) return Engine::ScreenDump::Press(world, CloseId);
            if (!Claimable(cash) && !Claimable(gems)) return false;
            if (OrdersPanelOpen() || OtherPanelOpen()) return false;
            if (Engine::ScreenDump::Find(world, ShopButtonId) == nullptr || !Engine::ScreenDump::Press(world, ShopButtonId))
                return false;
            step_ = Step::ClaimCash;
            return true;
        case Step::ClaimCash:
            step_ = Step::ClaimGems;
            if (cash != nullptr && cash->Available()) return PressOnScreen(world, cash->claimButton.Get());
            return false;
        case Step::ClaimGems:
            step_ = Step::Close;
            if (gems != nullptr && gems->Available()) return PressOnScreen(world, gems->claimButton.Get());
            return false;
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return Engine::ScreenDump::Find(world, CloseId) != nullptr && Engine::ScreenDump::Press(world, CloseId);
        }
        return false;
    }

private:
    // The tile would read "FREE" on opening.
    static bool Claimable(const Game::FreeCurrencyTile* tile) { return tile != nullptr && tile->Available(); }

    enum class Step { Watch, ClaimCash, ClaimGems, Close };
    Step step_ = Step::Watch;
    double next_ = 0.0;
};

// The shop panel is open (its close button is on screen).
bool ShopOpen(Engine::World& world) { return Engine::ScreenDump::Find(world, FreeCashAction::CloseId) != nullptr; }

// Buys packing area `index` (0 drive-thru, 1 drones) once the cash covers it.
bool BuyPackingArea(Engine::World& world, std::int32_t index) {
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

// The first active card of that kind on an order panel's tab.
template <class Card, class Panel>
Card* ShownCard(const Panel& panel) {
    for (const Engine::Ref<Engine::GameObject>& card : panel.instantiatedUIs)
        if (card && card->activeInHierarchy())
            if (Card* found = card->GetComponent<Card>()) return found;
    return nullptr;
}

const Engine::Button* DriveThruButtonOf(const Engine::Ref<Engine::GameObject>& object) {
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

// The drive-thru: buy its area once the cash covers it; accept each order
// from its pop-up; and every half minute with the Orders mark lit, claim
// every completed order once.
class DriveThruAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::DriveThruOrderUIManger* driveThru = Game::DriveThruOrderUIManger::Instance();
        Game::OrdersPanel* orders = Game::OrdersPanel::Instance();
        if (driveThru == nullptr || orders == nullptr) return false;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (OtherPanelOpen() || ShopOpen(world) || CustomizeAction::PanelOpen()) return false;
            if (BuyPackingArea(world, 0)) return true;
            if (Shown(driveThru->orderPopUp) && PressOnScreen(world, DriveThruButtonOf(driveThru->orderPopUp))) {
                step_ = Step::Accept;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            }
            if (now >= nextClaims_ && OrdersMarkLit()) {
                nextClaims_ = now + RestaurantAutoplay::ClaimEverySeconds;
                if (!PressOrdersButton(world)) return false;
                step_ = Step::ClaimTab;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            }
            return false;
        case Step::Accept: {
            step_ = Step::Close;
            const auto* card = ShownCard<Game::DriveThruNewOrderUIElementsContainer>(*driveThru);
            return card != nullptr && PressOnScreen(world, card->acceptButton.Get());
        }
        case Step::ClaimTab:
            step_ = Step::Claim;
            if (orders->uITabSwitcher && orders->uITabSwitcher->currentTabIndex != Game::OrdersPanel::DriveThruTab &&
                orders->tabButtons.size() > static_cast<std::size_t>(Game::OrdersPanel::DriveThruTab))
                return PressOnScreen(world, orders->tabButtons[Game::OrdersPanel::DriveThruTab].Get());
            return false;
        case Step::Claim:
            // One claim a step: the list rebuilds after each.
            if (ClaimOne(world, driveThru->instantiatedUIs)) return true;
            step_ = Step::ClaimDroneTab;
            return false;
        case Step::ClaimDroneTab:
            step_ = Step::ClaimDrones;
            if (orders->uITabSwitcher && orders->uITabSwitcher->currentTabIndex != Game::OrdersPanel::DroneTab &&
                !orders->tabButtons.empty())
                return PressOnScreen(world, orders->tabButtons[Game::OrdersPanel::DroneTab].Get());
            return false;
        case Step::ClaimDrones:
            if (const Game::DroneDeliveryOrderUIManager* drones = Game::DroneDeliveryOrderUIManager::Instance();
                drones != nullptr && ClaimOne(world, drones->instantiatedUIs))
                return true;
            step_ = Step::Close;
            return false;
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return orders->IsOpen() && PressOnScreen(world, orders->closeButton.Get());
        }
        return false;
    }

private:
    enum class Step { Watch, Accept, ClaimTab, Claim, ClaimDroneTab, ClaimDrones, Close };

    // Presses the plain claim of the first completed card not claiming yet.
    static bool ClaimOne(Engine::World& world, const std::vector<Engine::Ref<Engine::GameObject>>& cards) {
        for (const Engine::Ref<Engine::GameObject>& object : cards) {
            const auto* card = object && object->activeInHierarchy() ? object->GetComponent<Game::CompletedOrderCard>() : nullptr;
            if (card != nullptr && !card->claiming() && PressOnScreen(world, card->claimButton.Get())) return true;
        }
        return false;
    }
    static bool OrdersMarkLit() {
        const Game::OrdersManger* orders = Game::OrdersManger::Instance();
        return orders != nullptr && Shown(orders->orderExcMark);
    }
    static bool PressOrdersButton(Engine::World& world) {
        const Game::GlobalVariablesContainer* globals = Game::GlobalVariablesContainer::Instance();
        const auto index = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex("Orders"));
        if (globals == nullptr || index >= globals->hudButtons.size() || !globals->hudButtons[index]) return false;
        return PressOnScreen(world, globals->hudButtons[index]->gameObject().GetComponent<Engine::Button>());
    }

    Step step_ = Step::Watch;
    double next_ = 0.0;
    double nextClaims_ = 0.0;
};

// A machine with its own unlock tutorial is bought through it, with the hand.
bool UnlockTutorialLeads(const Game::FoodProductionMachineBuyButton& sign) {
    const Game::FTUEManager* ftue = Game::FTUEManager::Instance();
    const auto machine = static_cast<std::size_t>(sign.foodType);
    return ftue != nullptr && machine >= 1 && machine <= ftue->machineUnlockftueTriggerByCustomers.size() &&
           ftue->machineUnlockftueTriggerByCustomers[machine - 1].triggerEvent.PersistentCount() > 0;
}

// The cash the cheapest purchase a tutorial waits for costs once its trigger
// count is reached (a drive-thru or drone area, with the first drone; the
// next machine), while the wallet holds half of it: the upgrades leave it, as
// a player saving for the next feature would (a far one starves nothing).
double TutorialPurchaseSaving(Engine::World& world) {
    const Game::FTUEManager* ftue = Game::FTUEManager::Instance();
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    if (ftue == nullptr || save == nullptr) return 0.0;
    const std::int32_t ordered = Game::OrderAndPayMachineManager::totalCustomerOrdered;
    double saving = 0.0;
    const auto cheapest = [&saving](double cost) { saving = saving > 0.0 ? std::min(saving, cost) : cost; };
    for (const Game::PackageAreaBuyButton* sign : world.FindObjectsOfType<Game::PackageAreaBuyButton>()) {
        const char* key = sign->thisAreaIndex == 0 ? Game::TutorialKeys::DriveThruFTUEFinished
                                                   : Game::TutorialKeys::DroneDeliveryFTUEFinished;
        const auto point = static_cast<std::size_t>(sign->FtueIndex);
        if (world.prefs().GetInt(key, 0) != 0 || point >= ftue->ftueTriggerPointByMissions.size() ||
            ordered < ftue->ftueTriggerPointByMissions[point].targetCustomerCount)
            continue;
        const auto& drones = save->allSaveDatas.droneDatas.dronCosts;
        const double drone = sign->thisAreaIndex == 1 && !drones.empty() ? static_cast<double>(drones.front()) : 0.0;
        cheapest(static_cast<double>(sign->costOfThisPackingArea) + drone);
    }
    for (const Game::FoodProductionMachineBuyButton* sign : world.FindObjectsOfType<Game::FoodProductionMachineBuyButton>()) {
        const auto machine = static_cast<std::size_t>(sign->foodType);
        const auto& unlocked = save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
        if (!UnlockTutorialLeads(*sign) || ordered < ftue->machineUnlockftueTriggerByCustomers[machine - 1].targetCustomerCount ||
            std::find(unlocked.begin(), unlocked.end(), static_cast<std::int32_t>(machine)) != unlocked.end())
            continue;
        cheapest(static_cast<double>(sign->costToBuyThisMachine));
    }
    const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    return wallet != nullptr && wallet->CashCount() >= 0.5 * saving ? saving : 0.0;
}

// Once a second: a machine's unlock sign that would sell is tapped.
class UnlockSignAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_ || OtherPanelOpen() || OrdersPanelOpen()) return false;
        next_ = now + RestaurantAutoplay::ActSeconds;
        for (Game::FoodProductionMachineBuyButton* sign : world.FindObjectsOfType<Game::FoodProductionMachineBuyButton>()) {
            if (!sign->buyButton || !sign->buyButton->IsInteractable() || UnlockTutorialLeads(*sign)) continue;
            try {
                if (world.GetSystem<Engine::WorldTapDetector>().TapObject(sign->gameObject())) return true;
            } catch (const std::exception&) {
                // No collider or no camera: nothing a player could tap either.
            }
        }
        return false;
    }

private:
    double next_ = 0.0;
};

// Once a minute: an affordable research, else an affordable manager hire, is
// bought through its HUD button and the panel closed again.
class ResearchAndManagersAction {
public:
    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        auto* research = world.FindObjectOfType<Game::FoodResearchManager>(true);
        auto* managers = world.FindObjectOfType<Game::ManagersUIPanel>(true);
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::MarketingSeconds;
            if (OtherPanelOpen() || OrdersPanelOpen()) return false;
            if (research != nullptr && ResearchAffordable() && PressHud(world, "Research")) {
                step_ = Step::Research;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            }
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
                if (PressOnScreen(world, row->buyButton.Get())) return true;
            return false;
        case Step::Section: {
            step_ = Step::Hire;
            if (!row_ || managers == nullptr) return false;
            const auto kind = static_cast<int>(row_->managerType);
            const std::size_t section = kind < 10 ? 0 : kind == 10 ? 1 : 2;
            auto* tab = managers->tableOfContentsButtons[section] ? managers->tableOfContentsButtons[section]->GetComponent<Engine::Button>() : nullptr;
            return PressOnScreen(world, tab);
        }
        case Step::Hire:
            step_ = Step::Close;
            return row_ && PressOnScreen(world, row_->button.Get());
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::MarketingSeconds;
            if (research != nullptr && PressOnScreen(world, research->closeButton.Get())) return true;
            return managers != nullptr && PressOnScreen(world, managers->closeButton.Get());
        }
        return false;
    }

private:
    static bool PressHud(Engine::World& world, std::string_view name) {
        const Game::GlobalVariablesContainer* registry = Game::GlobalVariablesContainer::Instance();
        const auto hud = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex(name));
        if (registry == nullptr || hud >= registry->hudButtons.size() || !registry->hudButtons[hud]) return false;
        return PressOnScreen(world, registry->hudButtons[hud]->GetComponent<Engine::Button>());
    }
    static bool ResearchAffordable() {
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
    static Game::ManagersUpgradeUIElementsContainer* AffordableRow(Engine::World& world) {
        for (auto* row : world.FindObjectsOfType<Game::ManagersUpgradeUIElementsContainer>(true))
            if (row->CheckIfNeedToShowMark()) return row;
        return nullptr;
    }

    enum class Step { Watch, Research, Section, Hire, Close };
    Step step_ = Step::Watch;
    Engine::Ref<Game::ManagersUpgradeUIElementsContainer> row_;
    double next_ = 0.0;
};

// A simulated full-screen ad covers the restaurant: taps would reach it.
bool DroneActionSeesSimulatedAd(Engine::World& world) {
    for (const char* format : {"IRewardedAdResult", "IInterstitialAdResult"}) {
        const Engine::GameObject* canvas = world.Find(std::string(SimulatedAdCloseAction::CanvasPrefix) + format);
        if (canvas != nullptr && canvas->activeInHierarchy()) return true;
    }
    return false;
}

// Drone delivery: buy its area once the cash covers it; hire a drone as the
// delivery panel's drone row does (the saved count, then the fleet's hire)
// whenever one is affordable and below the maximum; when the drone pop-up
// shows, open the drone tab and accept offer 0, or with rewarded videos the
// VIP offer through its video button.
class DroneAction {
public:
    DroneAction(bool vipWithVideo, std::shared_ptr<UpgradeAutoplayAction> upgrades)
        : vipWithVideo_(vipWithVideo), upgrades_(std::move(upgrades)) {}

    bool operator()(Engine::World& world) {
        const double now = world.time().time();
        if (now < next_) return false;
        Game::DroneDeliveryOrderUIManager* panel = Game::DroneDeliveryOrderUIManager::Instance();
        Game::OrdersPanel* orders = Game::OrdersPanel::Instance();
        if (panel == nullptr || orders == nullptr) return false;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        // The VIP offer's video plays first; the next step waits for its end.
        if (DroneActionSeesSimulatedAd(world)) return false;
        switch (step_) {
        case Step::Watch:
            next_ = now + RestaurantAutoplay::ActSeconds;
            if (OtherPanelOpen() || OrdersPanelOpen() || ShopOpen(world) || CustomizeAction::PanelOpen()) return false;
            if (BuyPackingArea(world, 1)) return true;
            if (now >= nextHire_ && HireDrone(world)) {
                // One at a time, as the upgrade purchases: the panel holds the screen meanwhile.
                nextHire_ = now + UpgradeAutoplayAction::PurchaseSeconds;
                step_ = Step::Hiring;
                return true;
            }
            if (Shown(panel->orderPopUp) && PressOnScreen(world, DriveThruButtonOf(panel->orderPopUp))) {
                step_ = vipWithVideo_ ? Step::PickVip : Step::Accept;
                return true;
            }
            return false;
        case Step::PickVip: {
            step_ = Step::Accept;
            const auto* card = ShownCard<Game::DDNewOrderUIElementsContainer>(*panel);
            const std::size_t vip = Game::DroneDeliveryOrderUIManager::VipOfferIndex;
            if (card == nullptr || card->newOrderUICharactersButtons.size() <= vip || !card->newOrderUICharactersButtons[vip])
                return false;
            return PressOnScreen(world, card->newOrderUICharactersButtons[vip]->GetComponent<Engine::Button>());
        }
        case Step::Accept: {
            step_ = Step::Close;
            const auto* card = ShownCard<Game::DDNewOrderUIElementsContainer>(*panel);
            if (card == nullptr) return false;
            if (PressOnScreen(world, card->acceptButton.Get())) return true;
            return PressOnScreen(world, card->acceptWithADButton.Get());
        }
        case Step::Close:
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::ActSeconds;
            return orders->IsOpen() && PressOnScreen(world, orders->closeButton.Get());
        case Step::Hiring:
            // The camera turns to the new drone; look at the whole restaurant again after.
            if (!upgrades_->Idle()) return false;
            step_ = Step::ZoomOut;
            next_ = now + ZoomOutDelaySeconds;
            return false;
        case Step::ZoomOut: {
            step_ = Step::Watch;
            // The mouse wheel turned towards the player over the middle of the screen.
            auto& input = world.GetSystem<Engine::Input>();
            const auto& screen = world.GetSystem<Engine::CameraSystem>();
            input.InjectMousePosition(
                {static_cast<float>(screen.screenWidth()) * 0.5f, static_cast<float>(screen.screenHeight()) * 0.5f});
            input.InjectScroll(-ZoomOutWheelUnits);
            return true;
        }
        }
        return false;
    }

private:
    enum class Step { Watch, PickVip, Accept, Close, Hiring, ZoomOut };
    // After the camera's glide to the hired drone.
    static constexpr float ZoomOutDelaySeconds = 0.5f;
    // Enough notches to reach the widest view.
    static constexpr float ZoomOutWheelUnits = 120.0f * 60.0f;

    // The delivery panel's drone row, bought for cash through its panel.
    bool HireDrone(Engine::World& world) {
        const Game::PackingAreaDataManager* area = Game::PackingAreaDataManager::Instance();
        if (area == nullptr || !area->IsAreaUnlocked(1)) return false;
        for (Game::DroneUpgradeUIElementsContainer* row : world.FindObjectsOfType<Game::DroneUpgradeUIElementsContainer>(true))
            if (row->upgradeType == Game::DroneUpgradeUIElementsContainer::UpgradeType::HireDrones &&
                row->CheckIfNeedToShowMark() && upgrades_->BuyNow(world, *row))
                return true;
        return false;
    }

    bool vipWithVideo_;
    std::shared_ptr<UpgradeAutoplayAction> upgrades_;
    Step step_ = Step::Watch;
    double next_ = 0.0;
    double nextHire_ = 0.0;
};


}  // namespace

void RestaurantAutoplay::AddActions(AutoPlayer& autoplay, bool driveThru, bool vipWithVideo, bool upgrades) {
    // First: a full-screen ad covers everything, a tutorial's pointer too;
    // so would a tester overlay left open.
    autoplay.Add("simulated ad close", SimulatedAdCloseAction{});
    autoplay.Add("cross-promotion page close", WebViewPageCloseAction{});
    autoplay.Add("tester gui close", TesterGUICloseAction{});
    // Then: while a tutorial step is on screen the others wait.
    autoplay.Add("tutorial", TutorialAutoplay{});
    autoplay.Add("offers", OffersAction{});
    autoplay.Add("not enough popup", NotEnoughPopupCloseAction{});
    autoplay.Add("consent", ConsentAction{});
    if (driveThru) autoplay.Add("drive-thru", DriveThruAction{});
    autoplay.Add("welcome back", WelcomeBackAction{});
    autoplay.Add("missions", MissionsAutoplayAction([](Engine::World& world) {
                     return OtherPanelOpen() || OrdersPanelOpen() || OfferPopupShown(world) || ShopOpen(world);
                 }));
    // Also closes an upgrade panel a machine tap left open; the drones' action hires through it.
    auto upgrade = std::make_shared<UpgradeAutoplayAction>(
        [upgrades](Engine::World& world) {
            return !upgrades || OtherPanelOpen() || OrdersPanelOpen() || OfferPopupShown(world);
        },
        // Now and then a campaign is saved for, or what a tutorial waits to buy: the levels take what is left.
        [lastCampaign = 0.0](Engine::World& world) mutable {
            return std::max(MarketingAction::SavingFor(world, lastCampaign), TutorialPurchaseSaving(world));
        });
    autoplay.Add("upgrade", [upgrade](Engine::World& world) { return (*upgrade)(world); });
    autoplay.Add("side panel", SidePanelCloseAction{});
    autoplay.Add("research and managers close", ResearchOrManagersCloseAction{});
    autoplay.Add("packaging", PackagingAction{});
    autoplay.Add("supplies", SuppliesAction{});
    autoplay.Add("repair", RepairAction{});
    autoplay.Add("sleepers", SleepersAction{});
    autoplay.Add("produce", ProduceAction{});
    autoplay.Add("marketing", MarketingAction{});
    autoplay.Add("unlock signs", UnlockSignAction{});
    autoplay.Add("research and managers", ResearchAndManagersAction{});
    autoplay.Add("freecash", FreeCashAction{});
    autoplay.Add("customize", CustomizeAction{});
    // Last: the kitchen's needs come before a new channel.
    if (driveThru) autoplay.Add("drones", DroneAction{vipWithVideo, upgrade});
}

}  // namespace App
