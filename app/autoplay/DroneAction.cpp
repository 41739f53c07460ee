#include "app/autoplay/DroneAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/UpgradeAutoplayAction.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/CustomizeAction.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/customers/OrdersPanel.h"
#include "game/customers/drone/DDNewOrderUIElementsContainer.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/customers/drone/NewOrderUICharactersButtons.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/upgrades/DroneUpgradeUIElementsContainer.h"

namespace App {

DroneAction::DroneAction(bool vipWithVideo, std::shared_ptr<UpgradeAutoplayAction> upgrades) : vipWithVideo_(vipWithVideo), upgrades_(std::move(upgrades)) {}

bool DroneAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::DroneDeliveryOrderUIManager* panel = Game::DroneDeliveryOrderUIManager::Instance();
    Game::OrdersPanel* orders = Game::OrdersPanel::Instance();
    if (panel == nullptr || orders == nullptr) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // The VIP offer's video plays first; the next step waits for its end.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::ActSeconds;
        // The close pressed as the VIP video ended can miss: the panel would hold every other action back.
        if (orders->IsOpen() && orders->uITabSwitcher && orders->uITabSwitcher->currentTabIndex == Game::OrdersPanel::DroneTab &&
            AutoplayScreen::ShownCard<Game::DDNewOrderUIElementsContainer>(*panel) == nullptr &&
            !AutoplayScreen::OtherPanelOpen())
            return AutoplayScreen::PressOnScreen(world, orders->closeButton.Get());
        if (AutoplayScreen::OtherPanelOpen() || AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::ShopOpen(world) || CustomizeAction::PanelOpen(world)) return false;
        if (AutoplayScreen::BuyPackingArea(world, 1)) return true;
        if (now >= nextHire_ && HireDrone(world)) {
            // One at a time, as the upgrade purchases: the panel holds the screen meanwhile.
            nextHire_ = now + UpgradeAutoplayAction::PurchaseSeconds;
            step_ = Step::Hiring;
            return true;
        }
        if (AutoplayScreen::Shown(panel->orderPopUp) && AutoplayScreen::PressOnScreen(world, AutoplayScreen::ButtonOf(panel->orderPopUp))) {
            step_ = vipWithVideo_ ? Step::PickVip : Step::Accept;
            return true;
        }
        return false;
    case Step::PickVip: {
        step_ = Step::Accept;
        const auto* card = AutoplayScreen::ShownCard<Game::DDNewOrderUIElementsContainer>(*panel);
        const std::size_t vip = Game::DroneDeliveryOrderUIManager::VipOfferIndex;
        if (card == nullptr || card->newOrderUICharactersButtons.size() <= vip || !card->newOrderUICharactersButtons[vip])
            return false;
        return AutoplayScreen::PressOnScreen(world, card->newOrderUICharactersButtons[vip]->GetComponent<Engine::Button>());
    }
    case Step::Accept: {
        step_ = Step::Close;
        const auto* card = AutoplayScreen::ShownCard<Game::DDNewOrderUIElementsContainer>(*panel);
        if (card == nullptr) return false;
        if (AutoplayScreen::PressOnScreen(world, card->acceptButton.Get())) return true;
        return AutoplayScreen::PressOnScreen(world, card->acceptWithADButton.Get());
    }
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return orders->IsOpen() && AutoplayScreen::PressOnScreen(world, orders->closeButton.Get());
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

bool DroneAction::HireDrone(Engine::World& world) {
    const Game::PackingAreaDataManager* area = Game::PackingAreaDataManager::Instance();
    if (area == nullptr || !area->IsAreaUnlocked(1)) return false;
    for (Game::DroneUpgradeUIElementsContainer* row : world.FindObjectsOfType<Game::DroneUpgradeUIElementsContainer>(true))
        if (row->upgradeType == Game::DroneUpgradeUIElementsContainer::UpgradeType::HireDrones &&
            row->CheckIfNeedToShowMark() && upgrades_->BuyNow(world, *row))
            return true;
    return false;
}

}  // namespace App
