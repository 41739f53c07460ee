#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class World;
}

namespace Game {
class LevelledUpgradeRow;
}

namespace App {

// The autoplay's upgrade buyer. Once a second it closes an upgrade panel left
// open (a machine tap opens one). Every PurchaseSeconds, while nothing else is
// shown (`busy`), it takes among the rows whose HUD mark is lit the cheapest
// whose price leaves the cheapest packaging offer in the wallet, a seat,
// kiosk or hire before any level, the runners' capacity before the other
// levels (and before saving); a purchase also leaves what the player saves
// for (`saving` for the levels, `savingAll` for every purchase: see
// SavingGoal), and a level waits while the cash nears the next seat or hire
// (SaveShare). It buys for cash as a player would: its HUD button, its tab
// (or the machine arrows), its cash button and the close button, one press
// per panel step. It spends no gems and watches no video.
class UpgradeAutoplayAction {
public:
    static constexpr float PurchaseSeconds = 20.0f;
    // What stays in the wallet when no packaging offer is in the scene.
    static constexpr double DefaultReserve = 100.0;
    // From this share of the next seat's, kiosk's or hire's price on, the
    // cash is saved for it.
    static constexpr double SaveShare = 0.7;

    using Busy = std::function<bool(Engine::World&)>;
    using Saving = std::function<double(Engine::World&)>;
    // The cash a level must leave (`saving`) and every purchase (`savingAll`).
    UpgradeAutoplayAction(Busy busy, Saving saving, Saving savingAll = {})
        : busy_(std::move(busy)), saving_(std::move(saving)), savingAll_(std::move(savingAll)) {}

    bool operator()(Engine::World& world);

    // An upgrade panel is on screen (its close button can be pressed).
    static bool AnyPanelOpen(Engine::World& world);
    // The cash a purchase must leave: the cheapest packaging offer.
    static double Reserve(Engine::World& world);
    // The row the autoplay would buy now keeping `keep` cash, a level keeping
    // `levelsKeep` more, or null.
    static Game::LevelledUpgradeRow* Choose(Engine::World& world, double keep, double levelsKeep = 0.0);
    // Its panel's HUD button is on screen (and a machine row's tab can be reached).
    static bool Reachable(Engine::World& world, Game::LevelledUpgradeRow& row);
    // A counted row's next price when a player could buy it from here (its
    // panel reachable, its area open), else nullopt.
    static std::optional<double> CountedPriceOnSale(Engine::World& world, Game::LevelledUpgradeRow& row);
    // The price of the cheapest seat, kiosk or hire on sale, or 0.
    static double NextCountedPrice(Engine::World& world);
    // `spendable` is within reach of `price` (SaveShare): it is saved for.
    static bool SavesFor(double spendable, double price);

    // Starts buying `row` now, outside the cadence and the reserve (another
    // action's purchase); false when a purchase runs or no panel opens.
    bool BuyNow(Engine::World& world, Game::LevelledUpgradeRow& row);
    // Hires a drone through the delivery panel's drone row when one is
    // affordable and below the maximum (its area open).
    bool HireDrone(Engine::World& world);
    bool Idle() const { return step_ == Step::Watch; }

private:
    enum class Step { Watch, Tab, Close };
    bool Watch(Engine::World& world, double now);
    bool Start(Engine::World& world, Game::LevelledUpgradeRow& row, double now);
    bool ShowRow(Engine::World& world);
    bool Close(Engine::World& world);

    Busy busy_;
    Saving saving_;
    Saving savingAll_;
    Step step_ = Step::Watch;
    Engine::Ref<Game::LevelledUpgradeRow> row_;
    int attempts_ = 0;
    double next_ = 0.0;
    double nextPurchase_ = PurchaseSeconds;
};

}  // namespace App
