#include "app/autoplay/DriveThruAction.h"

#include <vector>

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/CustomizeAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/customers/CompletedOrderCard.h"
#include "game/customers/OrdersManger.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drivethru/DriveThruNewOrderUIElementsContainer.h"
#include "game/customers/drivethru/DriveThruOrderUIManger.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/core/kit/UITabSwitcher.h"

namespace App {

bool DriveThruAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::DriveThruOrderUIManger* driveThru = Game::DriveThruOrderUIManger::Instance();
    Game::OrdersPanel* orders = Game::OrdersPanel::Instance();
    if (driveThru == nullptr || orders == nullptr) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::ActSeconds;
        if (AutoplayScreen::OtherPanelOpen() || AutoplayScreen::ShopOpen(world) || CustomizeAction::PanelOpen(world)) return false;
        // The panel left open on a new drive-thru order (a tutorial's pointer
        // opened it, or the pop-up's press came as it opened): accept it there.
        if (orders->IsOpen() && orders->uITabSwitcher &&
            orders->uITabSwitcher->currentTabIndex == Game::OrdersPanel::DriveThruTab)
            if (const auto* card = AutoplayScreen::ShownCard<Game::DriveThruNewOrderUIElementsContainer>(*driveThru);
                card != nullptr && AutoplayScreen::PressOnScreen(world, card->acceptButton.Get())) {
                step_ = Step::Close;
                next_ = now + RestaurantAutoplay::PanelStepSeconds;
                return true;
            }
        if (AutoplayScreen::BuyPackingArea(world, 0)) return true;
        // The Orders panel (the drones' flow, or a tutorial ending on it) covers the pop-up: a press would reach the panel.
        if (!AutoplayScreen::OrdersPanelOpen() && AutoplayScreen::Shown(driveThru->orderPopUp) &&
            AutoplayScreen::PressOnScreen(world, AutoplayScreen::ButtonOf(driveThru->orderPopUp))) {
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
        const auto* card = AutoplayScreen::ShownCard<Game::DriveThruNewOrderUIElementsContainer>(*driveThru);
        return card != nullptr && AutoplayScreen::PressOnScreen(world, card->acceptButton.Get());
    }
    case Step::ClaimTab:
        step_ = Step::Claim;
        if (orders->uITabSwitcher && orders->uITabSwitcher->currentTabIndex != Game::OrdersPanel::DriveThruTab &&
            orders->tabButtons.size() > static_cast<std::size_t>(Game::OrdersPanel::DriveThruTab))
            return AutoplayScreen::PressOnScreen(world, orders->tabButtons[Game::OrdersPanel::DriveThruTab].Get());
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
            return AutoplayScreen::PressOnScreen(world, orders->tabButtons[Game::OrdersPanel::DroneTab].Get());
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
        return orders->IsOpen() && AutoplayScreen::PressOnScreen(world, orders->closeButton.Get());
    }
    return false;
}

bool DriveThruAction::ClaimOne(Engine::World& world, const std::vector<Engine::Ref<Engine::GameObject>>& cards) {
    for (const Engine::Ref<Engine::GameObject>& object : cards) {
        const auto* card = object && object->activeInHierarchy() ? object->GetComponent<Game::CompletedOrderCard>() : nullptr;
        if (card != nullptr && !card->claiming() && AutoplayScreen::PressOnScreen(world, card->claimButton.Get())) return true;
    }
    return false;
}

bool DriveThruAction::OrdersMarkLit() {
    const Game::OrdersManger* orders = Game::OrdersManger::Instance();
    return orders != nullptr && AutoplayScreen::Shown(orders->orderExcMark);
}

bool DriveThruAction::PressOrdersButton(Engine::World& world) {
    const Game::GlobalVariablesContainer* globals = Game::GlobalVariablesContainer::Instance();
    const auto index = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex("Orders"));
    if (globals == nullptr || index >= globals->hudButtons.size() || !globals->hudButtons[index]) return false;
    return AutoplayScreen::PressOnScreen(world, globals->hudButtons[index]->gameObject().GetComponent<Engine::Button>());
}

}  // namespace App
