/*
 * Answers what is on screen and makes presses for the autoplay's actions, working from listings of
 * item ids. A press by id lists the screen afresh and goes through the item overload, which
 * refuses items that are absent or not interactable. The panel checks take a listed close button
 * as proof that the panel is open. Nothing is kept between calls: a wait that spans calls, as for
 * a packing area, lives in a variable the caller passes in.
 */
#include "app/autoplay/AutoplayScreen.h"

#include <array>
#include <string>

#include "app/MissionsAutoplayAction.h"
#include "app/TutorialScreen.h"
#include "app/UpgradeAutoplayAction.h"
#include "app/autoplay/CustomizeAction.h"
#include "app/autoplay/FreeCashAction.h"
#include "app/autoplay/ScreenText.h"
#include "app/autoplay/SimulatedAdCloseAction.h"
#include "app/autoplay/TutorialPurchaseSaving.h"
#include "app/autoplay/WorldTargets.h"
#include "engine/core/World.h"

namespace App {
namespace {

constexpr const char* IndicatorsButton = "HUD/PipelineIndicators/IndicatorsButton";
constexpr const char* IndicatorsPanel = "HUD/PipelineIndicators/IndicatorsPanel";

// The close buttons of the panels that hold the screen while open.
constexpr std::array<const char*, 6> PanelCloses = {
    "HUD/MarketingFrame/MarketingPanel/Close",
    // The floor purchase's panel: it covers the kitchen a tutorial's pointer or a tap would reach.
    CustomizeAction::CloseId,
    "PackagingPanelCanvas/PackagingPanel/Close",
    "SupplyPanelCanvas/SupplyPanel/Close",
    "RepairPanelCanvas/RepairPanel/Close",
    "HUD/ResearchPanel/ResearchClose",
};
constexpr const char* ManagersClose = "HUD/ManagersPanel/ManagersClose";
constexpr const char* OrdersButton = "HUD/SafeArea/OnScreenButtons/Orders";

// Each name is looked up as "HUD/" + name + "/CloseButton". The size must match the list: with
// fewer names the rest would be null pointers, which OfferPopupShown would append to a string.
constexpr std::array<const char*, 10> OfferPopups = {
    "TwoxOrderMachineSpeedRv",  "TwoxPackagingWorkerSpeedRV",      "GetCustomersPopUp",
    "AutoProductionRvPopup",    "UnlimitedSuppliesPopUp",          "UnlimitedPackagingSuppliesPopUp",
    "VipCustomerRvPopup",       "MysteriousInvestorPopUp",         "AddSeatRV",
    "AddParkingSlotRv",
};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length is checked first because the subtraction is unsigned: a 5-character text against
    // a 6-character suffix would wrap to a huge offset and make substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

AutoplayScreen::Items AutoplayScreen::Listing(Engine::World& world, std::string_view prefix) {
    return Engine::ScreenDump::List(world, {prefix});
}

// The result points into `items`, so it must not outlive that vector; null when no id matches
// exactly.
const AutoplayScreen::Item* AutoplayScreen::ById(const Items& items, std::string_view id) {
    for (const Item& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

const AutoplayScreen::Item* AutoplayScreen::Matching(const Items& items, std::string_view prefix, std::string_view suffix) {
    for (const Item& item : items)
        if (StartsWith(item.id, prefix) && EndsWith(item.id, suffix)) return &item;
    return nullptr;
}

// Unlike Matching, this passes over items that are not interactable, so a locked card does not
// hide a later one that can be pressed. The first interactable match settles the result, even if
// its press fails.
bool AutoplayScreen::PressFirst(Engine::World& world, const Items& items, std::string_view prefix, std::string_view suffix) {
    for (const Item& item : items)
        if (item.interactable && StartsWith(item.id, prefix) && EndsWith(item.id, suffix)) return Press(world, &item);
    return false;
}

bool AutoplayScreen::Press(Engine::World& world, const Item* item) {
    return item != nullptr && item->interactable && Engine::ScreenDump::Press(world, item->id);
}

bool AutoplayScreen::Press(Engine::World& world, std::string_view id) {
    // Only the root canvas is listed: "HUD/ResearchPanel/ResearchClose" lists "HUD". An id without
    // a slash is used whole, since substr accepts npos as a length.
    const std::size_t slash = id.find('/');
    const Items items = Listing(world, id.substr(0, slash));
    return Press(world, ById(items, id));
}

AutoplayScreen::IndicatorTap AutoplayScreen::TapIndicator(Engine::World& world, std::string_view indicator, bool look) {
    const Items hud = Listing(world, "HUD/PipelineIndicators");
    const std::string id = std::string(IndicatorsPanel) + "/" + std::string(indicator);
    if (const Item* shown = ById(hud, id)) return Press(world, shown) ? IndicatorTap::Pressed : IndicatorTap::Refused;
    // With the panel already open, a missing indicator means there is nothing to tap, so the main
    // button is left alone. After Opening the caller has to call again to press the indicator
    // itself.
    if (!look || ById(hud, IndicatorsPanel) != nullptr) return IndicatorTap::NotShown;
    return Press(world, ById(hud, IndicatorsButton)) ? IndicatorTap::Opening : IndicatorTap::NotShown;
}

bool AutoplayScreen::OrdersPanelOpen(Engine::World& world) { return Listed(world, OrdersClose); }

bool AutoplayScreen::SidePanelOpen(Engine::World& world) { return Listed(world, IndicatorsPanel); }

// The Orders panel is not counted here, so callers that care check OrdersPanelOpen as well.
bool AutoplayScreen::OtherPanelOpen(Engine::World& world, bool countSidePanel) {
    if (UpgradeAutoplayAction::AnyPanelOpen(world)) return true;
    if (MissionsAutoplayAction::PanelOpen(world)) return true;
    if (countSidePanel && SidePanelOpen(world)) return true;
    for (const char* close : PanelCloses)
        if (Listed(world, close)) return true;
    return Listed(world, ManagersClose);
}

// The first listed panel decides: if its press is refused, the later ones are not tried. Missions
// and upgrade panels count in OtherPanelOpen but are not closed here, so false does not mean the
// screen is free.
bool AutoplayScreen::CloseOtherPanel(Engine::World& world) {
    for (const char* close : PanelCloses)
        if (Listed(world, close)) return Press(world, close);
    return Listed(world, ManagersClose) && Press(world, ManagersClose);
}

bool AutoplayScreen::OfferPopupShown(Engine::World& world) {
    for (const char* popup : OfferPopups)
        if (Listed(world, std::string("HUD/") + popup + "/CloseButton")) return true;
    return false;
}

bool AutoplayScreen::ShopOpen(Engine::World& world) { return Listed(world, FreeCashAction::CloseId); }

bool AutoplayScreen::SimulatedAdShown(Engine::World& world) {
    // Each video is a canvas of its own, listed first when shown.
    for (const char* format : {"IRewardedAdResult", "IInterstitialAdResult"})
        if (Listed(world, std::string(SimulatedAdCloseAction::CanvasPrefix) + format)) return true;
    return false;
}

bool AutoplayScreen::BuyPackingArea(Engine::World& world, int index, double& onSaleSince) {
    const std::vector<WorldTargets::Target> targets = WorldTargets::List(world);
    const WorldTargets::Target* sign =
        WorldTargets::Find(targets, index == 0 ? "PackingArea/DriveThruPackingAreaUnlock" : "PackingArea/DronePackingAreaUnlock");
    if (sign == nullptr) return false;
    // The HUD gains its Orders button with the first delivery tutorial, and the drive-thru's comes first.
    if (index == 0 && Listed(world, OrdersButton)) return WorldTargets::Tap(world, *sign);
    const double now = world.time().time();
    const std::optional<double> cost = TutorialPurchaseSaving::AreaOnSale(world, index);
    // Any lapse restarts the wait. On sale from 100, the sign is tapped from 190 on; if the cash
    // falls short at 150 and suffices again at 160, the tap moves to 250.
    if (!cost || ScreenText::Cash(world) < *cost || TutorialScreen::AsPrinted(world).StepOnScreen()) {
        onSaleSince = -1.0;
        return false;
    }
    if (onSaleSince < 0.0) onSaleSince = now;
    return now - onSaleSince >= AreaGraceSeconds && WorldTargets::Tap(world, *sign);
}

// Tabs are numbered the other way round from BuyPackingArea's index: 0 is the drones here and the
// drive-thru there.
bool AutoplayScreen::OrdersTabShown(Engine::World& world, int tab) {
    return Listed(world, std::string(OrdersPanel) + (tab == DroneTab ? "/DroneTab/Selected" : "/DriveThruTab/Selected"));
}

}  // namespace App
