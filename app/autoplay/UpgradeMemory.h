#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace App {

// An upgrade panel as the buyer opens it: its listed id, its HUD button, how
// its pages are reached (one list, tab buttons: "Tab2" shows "Rows2", or the
// machine arrows through the unlocked machines).
struct UpgradePanel {
    enum class Pages { One, Tabs, Machines };
    std::string_view id;
    std::string_view hudButton;
    Pages pages = Pages::One;
    // Its rows light no mark (the parking decorations): the buyer leaves them.
    bool buys = true;
};
inline constexpr std::array<UpgradePanel, 6> UpgradePanels = {{
    {"KitchenPanels/MachineUpgradePanel", "ProductionUpgrades", UpgradePanel::Pages::Machines},
    {"StaffsUpgradePanelCanvas/StaffsUpgradePanel", "StaffsUpgrades", UpgradePanel::Pages::Tabs},
    {"DiningPanelCanvas/DiningPanel", "DiningArea", UpgradePanel::Pages::One},
    {"OrderMachinePanelCanvas/OrderMachinePanel", "OrderMachine", UpgradePanel::Pages::One},
    {"DeliveryUpgradesPanelCanvas/DeliveryUpgradesPanel", "DeliveryUpgrades", UpgradePanel::Pages::Tabs},
    {"ParkingPanelCanvas/ParkingPanel", "Parking", UpgradePanel::Pages::One, false},
}};

// What the upgrade panels showed the last time each was open, as a player
// remembers it: a panel lists only its shown tab's rows, and only while open.
// Each row is known by its listed id; its name says what it upgrades, its
// price label what it costs (none at MAX), a hire row's "Qty : N/T" how many
// are hired. The packaging panel's offers give the cash a purchase leaves.
class UpgradeMemory {
public:
    static std::string HudId(const UpgradePanel& panel);

    struct Row {
        // Its index in UpgradePanels.
        std::size_t panel = 0;
        // The page it lists on ("Rows3": 3; a machine's page is its food).
        int page = 0;
        std::string id;
        // The row's name: what it upgrades ("Capacity", "HireDrones").
        std::string member;
        // Its cash button.
        std::string buyId;
        // At least what its price label reads; none at MAX.
        std::optional<double> price;
        // It adds one more seat, kiosk, slot or hire rather than a level.
        bool counted = false;
        // A hire row's count of hired.
        std::optional<int> hired;
        // Its level label ("Lv.4/20").
        std::string level;
    };

    // Reads the upgrade panels on screen and the packaging offers; returns
    // the page of `panel` that is shown, if any.
    std::optional<int> Look(Engine::World& world, double now, std::optional<std::size_t> panel = std::nullopt);
    const std::vector<Row>& Rows() const { return rows_; }
    const Row* Find(std::string_view id) const;
    // When the panel's rows were last read; nullopt when never.
    std::optional<double> SeenAt(std::size_t panel) const { return seenAt_[panel]; }

    // Looks at the world for the delivery areas' signs: one seen and now gone
    // is an area bought, with its first packer, which the staff panel shows:
    // that panel is read again.
    void LookAtAreaSigns(Engine::World& world);

    // The cash a purchase must leave: the cheapest packaging offer seen.
    double Reserve() const { return reserve_; }
    // A counted row's price when a player could buy it from what they saw:
    // on sale, and its area open (a drive-thru or drone packer hire, a drone,
    // wait for their area's first packer, which comes with the area).
    std::optional<double> CountedOnSale(const Row& row) const;
    // The cheapest seat, kiosk or hire on sale whose panel can be opened, or 0.
    double NextCountedPrice(Engine::World& world) const;
    // Its panel's HUD button is on screen.
    static bool Reachable(Engine::World& world, const Row& row);

    // "1.03 k" read as the most it may stand for: the label rounds to cents of its unit.
    static std::optional<double> PriceAtMost(std::string_view text);

    static constexpr double DefaultReserve = 100.0;

private:
    std::vector<Row> rows_;
    std::array<std::optional<double>, UpgradePanels.size()> seenAt_{};
    double reserve_ = DefaultReserve;
    std::array<bool, 2> signSeen_{};
};

}  // namespace App
