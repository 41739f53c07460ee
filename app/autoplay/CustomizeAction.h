#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Engine {
class World;
}

namespace App {

// Every five minutes, with cash for ten times the cheapest locked cash floor
// the "Customize Area" panel showed on its last visit (before the first,
// once the HUD shows FirstLookCash), leaving what the saving goal keeps
// (`keep`): a machine tapped open, "Customize Area", that tile, the buy
// button, and the panel closed.
class CustomizeAction {
public:
    static constexpr const char* MachinePrefix = "Kitchen/Machine";
    static constexpr const char* CustomizeId = "KitchenPanels/MachineUpgradePanel/CustomizeArea";
    static constexpr const char* FloorPageId = "HUD/CustomizePanel/FloorPage/";
    static constexpr const char* BuyId = "HUD/CustomizePanel/Buy";
    static constexpr const char* CloseId = "HUD/CustomizePanel/Close";
    static constexpr const char* PanelId = "HUD/CustomizePanel";
    static constexpr double FirstLookCash = 1000.0;

    using Keep = std::function<double(Engine::World&)>;
    explicit CustomizeAction(Keep keep = {}) : keep_(std::move(keep)) {}

    bool operator()(Engine::World& world);

    // "Customize Area" is open: the order pop-ups wait, the Orders panel would cover its close button.
    static bool PanelOpen(Engine::World& world);

private:
    // The HUD's cash buys a floor at `price` (0 before the first visit).
    bool Affordable(Engine::World& world, double price) const;
    // Taps the next machine the world lists; its tap opens its upgrade panel
    // when it works and has supplies (else another machine is tried next time).
    bool TapAMachine(Engine::World& world);
    // The listed locked cash floor tile with the lowest price (its id in `tile`), or 0.
    static double CheapestCashFloor(Engine::World& world, std::string& tile);

    enum class Step { Watch, Tab, Tile, Buy, Close };
    Step step_ = Step::Watch;
    std::string tile_;
    // The cheapest locked cash floor seen: 0 before a visit and after a purchase.
    double cheapest_ = 0.0;
    Keep keep_;
    int machine_ = 0;
    double next_ = 0.0;
};

}  // namespace App
