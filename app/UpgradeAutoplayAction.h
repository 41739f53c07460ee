#pragma once
#include <functional>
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
// shown (`busy`), it saves up for the next seat, kiosk, hire or drone (the
// lowest price for what it brings) and buys it once its price leaves the
// cheapest packaging offer in the wallet; meanwhile it takes the cheapest lit
// level that costs a small share of it and leaves that much beyond what the
// other actions save for (`saving`). It buys as a player would: its HUD
// button, its tab (or the machine arrows), its buy button and the close
// button, one press per panel step.
class UpgradeAutoplayAction {
public:
    static constexpr float PurchaseSeconds = 20.0f;
    // What stays in the wallet when no packaging offer is in the scene.
    static constexpr double DefaultReserve = 100.0;
    // A level is bought only while its price is at most this share of the
    // cheapest seat or worker still to buy, so the cash saves up for those.
    static constexpr double LevelShareOfNextCount = 0.08;
    // A packer serves the customers of several seats: its price is weighed by this.
    static constexpr double PackerWorth = 2.0;

    using Busy = std::function<bool(Engine::World&)>;
    using Saving = std::function<double(Engine::World&)>;
    UpgradeAutoplayAction(Busy busy, Saving saving) : busy_(std::move(busy)), saving_(std::move(saving)) {}

    bool operator()(Engine::World& world);

    // An upgrade panel is on screen (its close button can be pressed).
    static bool AnyPanelOpen(Engine::World& world);
    // The cash a purchase must leave: the cheapest packaging offer.
    static double Reserve(Engine::World& world);
    // The seat, kiosk, hire or drone row the autoplay saves up for, with its
    // price in `price`; null when none can be bought.
    static Game::LevelledUpgradeRow* NextCount(Engine::World& world, double* price = nullptr);
    // The row the autoplay would buy now keeping `keep` cash, and for a level
    // `saving` more, or null.
    static Game::LevelledUpgradeRow* Choose(Engine::World& world, double keep, double saving = 0.0);

private:
    enum class Step { Watch, Tab, Close };
    bool Watch(Engine::World& world, double now);
    bool ShowRow(Engine::World& world);
    bool Close(Engine::World& world);

    Busy busy_;
    Saving saving_;
    Step step_ = Step::Watch;
    Engine::Ref<Game::LevelledUpgradeRow> row_;
    int attempts_ = 0;
    double next_ = 0.0;
    double nextPurchase_ = PurchaseSeconds;
};

}  // namespace App
