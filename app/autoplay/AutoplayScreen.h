#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/ScreenDump.h"

namespace Engine {
class World;
}  // namespace Engine

namespace App {

// What the autoplay's actions read of the screen before they press: the
// listing `screen` prints (items by id, their labels, sprites and states),
// which panel is open, the HUD's figures, and a press as a player makes it.
class AutoplayScreen {
public:
    using Item = Engine::ScreenDump::Item;
    using Items = std::vector<Item>;


    // The root canvases whose ids begin with `prefix`, listed.
    static Items Listing(Engine::World& world, std::string_view prefix);
    static const Item* ById(const Items& items, std::string_view id);
    // The first listed item whose id begins with `prefix` and ends with `suffix`.
    static const Item* Matching(const Items& items, std::string_view prefix, std::string_view suffix);
    static bool Listed(Engine::World& world, std::string_view id) { return Engine::ScreenDump::Find(world, id) != nullptr; }
    // Presses the first listed, interactable item whose id begins with
    // `prefix` and ends with `suffix`.
    static bool PressFirst(Engine::World& world, const Items& items, std::string_view prefix, std::string_view suffix);
    // Presses a listed, interactable item by its id.
    static bool Press(Engine::World& world, const Item* item);
    static bool Press(Engine::World& world, std::string_view id);

    // The figures the HUD and the price buttons print are read by ScreenText.

    // A tap on an indicator of the side panel, as a player makes it: the main
    // button first while the panel is closed, the indicator once it has slid in.
    // The indicators show only in the open panel: it is opened when the
    // caller saw a reason to look (`look`: a machine's mark, an empty stack).
    enum class IndicatorTap { NotShown, Opening, Pressed, Refused };
    // `indicator`: the indicator's name ("SupplyIndicator").
    static IndicatorTap TapIndicator(Engine::World& world, std::string_view indicator, bool look);

    // One panel at a time: the others wait while the Orders panel is open.
    static bool OrdersPanelOpen(Engine::World& world);
    // The side panel of indicators is open.
    static bool SidePanelOpen(Engine::World& world);
    // The storage room's, the supply, an upgrade, the repair, the marketing or
    // the Customize panel is open (or the side panel, unless the caller taps its indicators).
    static bool OtherPanelOpen(Engine::World& world, bool countSidePanel = true);
    // Presses the close of the first of those panels (not the upgrade ones)
    // on screen; false when none shows or the press is refused.
    static bool CloseOtherPanel(Engine::World& world);
    // An offer popup is on screen.
    static bool OfferPopupShown(Engine::World& world);
    // The shop panel is open (its close button is on screen).
    static bool ShopOpen(Engine::World& world);
    // A simulated full-screen ad covers the restaurant: taps would reach it.
    static bool SimulatedAdShown(Engine::World& world);
    // Packing area `index`'s sign (0 drive-thru, 1 drones) is its tutorial's
    // to lead: the drive-thru's is tapped once the HUD shows the Orders
    // button (a delivery tutorial was seen), either once it has read "Unlock
    // Now" for AreaGraceSeconds with the cash covering what it asks
    // (TutorialPurchaseSaving::AreaOnSale) and no tutorial step on screen,
    // its tutorial not come. `onSaleSince`: the caller's, when that began;
    // negative: not now. The sign refuses while the cash falls short.
    static constexpr double AreaGraceSeconds = 90.0;
    static bool BuyPackingArea(Engine::World& world, int index, double& onSaleSince);

    // The Orders panel's tab (0 drones, 1 drive-thru) is the one shown.
    static bool OrdersTabShown(Engine::World& world, int tab);

    static constexpr const char* OrdersPanel = "OrdersPanelCanvas/OrdersPanel";
    static constexpr const char* OrdersClose = "OrdersPanelCanvas/OrdersPanel/Close";
    static constexpr const char* DriveThruCards = "OrdersPanelCanvas/OrdersPanel/DriveThruPage/Cards/";
    static constexpr const char* DroneCards = "OrdersPanelCanvas/OrdersPanel/DronePage/Cards/";
    static constexpr int DroneTab = 0;
    static constexpr int DriveThruTab = 1;
};

}  // namespace App
