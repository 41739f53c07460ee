#include "app/RestaurantAutoplay.h"

#include <memory>

#include "app/AutoPlayer.h"
#include "app/MissionsAutoplayAction.h"
#include "app/TesterGUICloseAction.h"
#include "app/TutorialAutoplay.h"
#include "app/UpgradeAutoplayAction.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/ConsentAction.h"
#include "app/autoplay/CustomizeAction.h"
#include "app/autoplay/DriveThruAction.h"
#include "app/autoplay/DroneAction.h"
#include "app/autoplay/FreeCashAction.h"
#include "app/autoplay/MarketingAction.h"
#include "app/autoplay/NotEnoughPopupCloseAction.h"
#include "app/autoplay/OffersAction.h"
#include "app/autoplay/PackagingAction.h"
#include "app/autoplay/ProduceAction.h"
#include "app/autoplay/RepairAction.h"
#include "app/autoplay/ResearchAndManagersAction.h"
#include "app/autoplay/ResearchOrManagersCloseAction.h"
#include "app/autoplay/SavingGoal.h"
#include "app/autoplay/ScreenText.h"
#include "app/autoplay/SidePanelCloseAction.h"
#include "app/autoplay/SimulatedAdCloseAction.h"
#include "app/autoplay/SleepersAction.h"
#include "app/autoplay/SuppliesAction.h"
#include "app/autoplay/TutorialPurchaseSaving.h"
#include "app/autoplay/UnlockSignAction.h"
#include "app/autoplay/VipAction.h"
#include "app/autoplay/WebViewPageCloseAction.h"
#include "app/autoplay/WelcomeBackAction.h"
#include "engine/core/World.h"

namespace App {

void RestaurantAutoplay::AddActions(AutoPlayer& autoplay, bool driveThru, bool vipWithVideo, bool upgrades) {
    // First: a full-screen ad covers everything, a tutorial's pointer too;
    // so would a tester overlay left open.
    autoplay.Add("simulated ad close", SimulatedAdCloseAction{});
    autoplay.Add("cross-promotion page close", WebViewPageCloseAction{});
    autoplay.Add("tester gui close", TesterGUICloseAction{});
    // Then: while a tutorial step is on screen the others wait.
    autoplay.Add("tutorial", TutorialAutoplay{});
    autoplay.Add("consent", ConsentAction{});
    // Popups and panels left open.
    autoplay.Add("offers", OffersAction{vipWithVideo});
    autoplay.Add("not enough popup", NotEnoughPopupCloseAction{});
    autoplay.Add("welcome back", WelcomeBackAction{});
    autoplay.Add("side panel", SidePanelCloseAction{});
    autoplay.Add("research and managers close", ResearchOrManagersCloseAction{});
    // Claims: completed orders (the drive-thru's pop-ups and purchase too), missions, the shop's free tiles.
    if (driveThru) autoplay.Add("drive-thru", DriveThruAction{});
    autoplay.Add("missions", MissionsAutoplayAction([](Engine::World& world) {
                     return AutoplayScreen::OtherPanelOpen(world) || AutoplayScreen::OrdersPanelOpen(world) ||
                            AutoplayScreen::OfferPopupShown(world) || AutoplayScreen::ShopOpen(world);
                 }));
    autoplay.Add("freecash", FreeCashAction{});
    autoplay.Add("repair", RepairAction{});
    autoplay.Add("sleepers", SleepersAction{});
    autoplay.Add("vip", VipAction{vipWithVideo});
    autoplay.Add("packaging", PackagingAction{});
    autoplay.Add("supplies", SuppliesAction{vipWithVideo});
    autoplay.Add("produce", ProduceAction{});
    // Purchases, saving for one thing at a time: what a tutorial waits to
    // lead, the next seat, kiosk or hire (when this run buys them), a campaign
    // (the marketing action knows the prices).
    auto marketing = std::make_shared<MarketingAction>();
    auto goal = std::make_shared<SavingGoal>();
    goal->Add(SavingGoal::Kind::Tutorial, TutorialPurchaseSaving::Next);
    // What the upgrade panels showed: the buyer reads them, the saving recalls the next seat's price.
    auto seen = std::make_shared<UpgradeMemory>();
    if (upgrades)
        goal->Add(SavingGoal::Kind::Counted, [seen](Engine::World& world) -> SavingGoal::Offer {
            const double price = seen->NextCountedPrice(world);
            return {price, UpgradeAutoplayAction::SavesFor(ScreenText::Cash(world) - seen->Reserve(), price)};
        });
    goal->Add(SavingGoal::Kind::Campaign, [marketing](Engine::World& world) { return marketing->SavingFor(world); });
    auto keep = [goal](SavingGoal::Kind kind) { return [goal, kind](Engine::World& world) { return goal->Keep(world, kind); }; };
    // The upgrade action also closes an upgrade panel a machine tap
    // left open; the drones' action hires through it.
    auto upgrade = std::make_shared<UpgradeAutoplayAction>(
        [upgrades](Engine::World& world) {
            return !upgrades || AutoplayScreen::OtherPanelOpen(world) || AutoplayScreen::OrdersPanelOpen(world) ||
                   AutoplayScreen::OfferPopupShown(world);
        },
        keep(SavingGoal::Kind::Level), keep(SavingGoal::Kind::Counted), seen);
    autoplay.Add("upgrade", [upgrade](Engine::World& world) { return (*upgrade)(world); });
    autoplay.Add("marketing", [marketing, goal](Engine::World& world) { return (*marketing)(world, *goal); });
    autoplay.Add("unlock signs", UnlockSignAction{});
    autoplay.Add("research and managers", ResearchAndManagersAction{});
    autoplay.Add("customize", CustomizeAction{keep(SavingGoal::Kind::Level)});
    // Last: the kitchen's needs come before a new channel.
    if (driveThru) autoplay.Add("drones", DroneAction{vipWithVideo, upgrade});
}

}  // namespace App
