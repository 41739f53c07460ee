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
// shown (`busy`), it takes among the rows whose HUD mark is lit the cheapest
// whose price leaves the cheapest packaging offer in the wallet, beyond what
// the other actions save for (`saving`), and buys one level as a player
// would: its HUD button, its tab (or the machine arrows), its buy button and
// the close button, one press per panel step.
class UpgradeAutoplayAction {
public:
    static constexpr float PurchaseSeconds = 20.0f;
    // What stays in the wallet when no packaging offer is in the scene.
    static constexpr double DefaultReserve = 100.0;

    using Busy = std::function<bool(Engine::World&)>;
    using Saving = std::function<double(Engine::World&)>;
    UpgradeAutoplayAction(Busy busy, Saving saving) : busy_(std::move(busy)), saving_(std::move(saving)) {}

    bool operator()(Engine::World& world);

    // An upgrade panel is on screen (its close button can be pressed).
    static bool AnyPanelOpen(Engine::World& world);
    // The cash a purchase must leave: the cheapest packaging offer.
    static double Reserve(Engine::World& world);
    // The row the autoplay would buy now keeping `keep` cash, or null.
    static Game::LevelledUpgradeRow* Choose(Engine::World& world, double keep);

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
