#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/autoplay/UpgradeMemory.h"

namespace Engine {
class World;
}

namespace App {

// The autoplay's upgrade buyer. Once a second it reads and closes an upgrade
// panel left open (a machine tap opens one). It decides from what the panels
// showed the last time each was open (UpgradeMemory): a panel never seen, or
// not for SurveySeconds, is opened and its pages read, one press a step.
// Every PurchaseSeconds, while nothing else is shown (`busy`), it takes among
// the remembered rows the HUD cash affords the cheapest whose price leaves the
// cheapest packaging offer in the wallet, a seat, kiosk or hire before any
// level, the runners' capacity before the other levels (and before saving); a
// purchase also leaves what the player saves for (`saving` for the levels,
// `savingAll` for every purchase: see SavingGoal), and a level waits while the
// cash nears the next seat or hire (SaveShare). It buys for cash as a player
// would: its HUD button, its tab (or the machine arrows), its cash button once
// its listed price still fits, and the close button, one press per panel step.
// It spends no gems and watches no video.
class UpgradeAutoplayAction {
public:
    static constexpr float PurchaseSeconds = 20.0f;
    // How long a panel's remembered rows are trusted before it is looked at again.
    static constexpr float SurveySeconds = 60.0f;
    // A panel is read only this long after the last one closed: the other
    // actions see the HUD (its marks fade in again) between the readings.
    static constexpr float SurveyGapSeconds = 5.0f;
    // What stays in the wallet before a packaging offer was seen.
    static constexpr double DefaultReserve = UpgradeMemory::DefaultReserve;
    // From this share of the next seat's, kiosk's or hire's price on, the
    // cash is saved for it.
    static constexpr double SaveShare = 0.7;

    using Busy = std::function<bool(Engine::World&)>;
    using Saving = std::function<double(Engine::World&)>;
    using Row = UpgradeMemory::Row;
    // The cash a level must leave (`saving`) and every purchase (`savingAll`);
    // `memory` is shared with whoever saves for the next seat or hire.
    UpgradeAutoplayAction(Busy busy, Saving saving, Saving savingAll = {},
                          std::shared_ptr<UpgradeMemory> memory = std::make_shared<UpgradeMemory>())
        : busy_(std::move(busy)), saving_(std::move(saving)), savingAll_(std::move(savingAll)), memory_(std::move(memory)) {}

    bool operator()(Engine::World& world);

    // An upgrade panel is on screen (its close button can be pressed).
    static bool AnyPanelOpen(Engine::World& world);
    // The row the autoplay would buy now keeping `keep` cash, a level keeping
    // `levelsKeep` more, or null.
    const Row* Choose(Engine::World& world, double keep, double levelsKeep = 0.0) const;
    // `spendable` is within reach of `price` (SaveShare): it is saved for.
    static bool SavesFor(double spendable, double price);
    const UpgradeMemory& Memory() const { return *memory_; }

    // Starts buying `row` now, outside the cadence and the reserve (another
    // action's purchase); false when a purchase runs or no panel opens.
    bool BuyNow(Engine::World& world, const Row& row);
    // Hires a drone through the delivery panel's drone row when one is
    // affordable and below the maximum (its area open).
    bool HireDrone(Engine::World& world);
    bool Idle() const { return step_ == Step::Watch; }

private:
    enum class Step { Watch, Look, Close };
    bool Watch(Engine::World& world, double now);
    // Opens the panel to buy `row` (a null row: to read its pages) for at most `limit`.
    bool Start(Engine::World& world, std::size_t panel, const Row* row, double limit, double now);
    bool LookAndAct(Engine::World& world, double now);
    bool Close(Engine::World& world, double now);
    // A panel whose rows are not known or are old, and can be opened.
    std::optional<std::size_t> SurveyDue(Engine::World& world, double now) const;

    Busy busy_;
    Saving saving_;
    Saving savingAll_;
    std::shared_ptr<UpgradeMemory> memory_;
    Step step_ = Step::Watch;
    std::size_t panel_ = 0;
    // The row to buy (empty: reading the panel's pages) and the most it may cost.
    std::string row_;
    double limit_ = 0.0;
    // The row as it showed when its buy button was pressed.
    std::optional<Row> pressedAt_;
    std::set<int> pagesSeen_;
    int attempts_ = 0;
    double next_ = 0.0;
    double nextPurchase_ = PurchaseSeconds;
    double nextSurvey_ = 0.0;
};

}  // namespace App
