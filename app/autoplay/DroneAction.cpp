#include "app/autoplay/DroneAction.h"

#include <string>

#include "app/RestaurantAutoplay.h"
#include "app/UpgradeAutoplayAction.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace App {
namespace {

constexpr const char* DronePopUp = "HUD/DroneOrderPopUp";

std::string DroneNewOrderCard() { return std::string(AutoplayScreen::DroneCards) + "DroneNewOrderCard"; }

}  // namespace

DroneAction::DroneAction(bool vipWithVideo, std::shared_ptr<UpgradeAutoplayAction> upgrades) : vipWithVideo_(vipWithVideo), upgrades_(std::move(upgrades)) {}

bool DroneAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    // The VIP offer's video plays first; the next step waits for its end.
    if (AutoplayScreen::SimulatedAdShown(world)) return false;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::ActSeconds;
        // The close pressed as the VIP video ended can miss: the panel would hold every other action back.
        if (AutoplayScreen::OrdersPanelOpen(world) && AutoplayScreen::OrdersTabShown(world, AutoplayScreen::DroneTab) &&
            AutoplayScreen::Matching(AutoplayScreen::Listing(world, AutoplayScreen::OrdersPanel), DroneNewOrderCard(), "") == nullptr &&
            !AutoplayScreen::OtherPanelOpen(world))
            return AutoplayScreen::Press(world, AutoplayScreen::OrdersClose);
        if (AutoplayScreen::OtherPanelOpen(world) || AutoplayScreen::OrdersPanelOpen(world) || AutoplayScreen::ShopOpen(world))
            return false;
        if (now >= nextAreaTap_ && AutoplayScreen::BuyPackingArea(world, 1, areaOnSaleSince_)) {
            nextAreaTap_ = now + AreaTapSeconds;
            return true;
        }
        if (now >= nextHire_ && upgrades_->HireDrone(world)) {
            // One at a time, as the upgrade purchases: the panel holds the screen meanwhile.
            nextHire_ = now + UpgradeAutoplayAction::PurchaseSeconds;
            step_ = Step::Hiring;
            return true;
        }
        if (AutoplayScreen::Press(world, DronePopUp)) {
            step_ = vipWithVideo_ ? Step::PickVip : Step::Accept;
            return true;
        }
        return false;
    }
    case Step::PickVip:
        step_ = Step::Accept;
        return AutoplayScreen::PressFirst(world, AutoplayScreen::Listing(world, AutoplayScreen::OrdersPanel), DroneNewOrderCard(),
                                          "/PortraitButton" + std::to_string(VipOfferIndex));
    case Step::Accept: {
        step_ = Step::Close;
        const AutoplayScreen::Items panel = AutoplayScreen::Listing(world, AutoplayScreen::OrdersPanel);
        return AutoplayScreen::PressFirst(world, panel, DroneNewOrderCard(), "/Accept") ||
               AutoplayScreen::PressFirst(world, panel, DroneNewOrderCard(), "/AcceptWithVideo");
    }
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return AutoplayScreen::Press(world, AutoplayScreen::OrdersClose);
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

}  // namespace App
