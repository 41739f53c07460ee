#pragma once

namespace Engine {
class World;
}

namespace Game {
class FoodProductionMachineBuyButton;
}

namespace App {

// What a player saves for: the purchase a tutorial waits to lead.
class TutorialPurchaseSaving {
public:
    // The share of the price the wallet holds when the saving starts.
    static constexpr double StartShare = 0.3;

    // A machine with its own unlock tutorial is bought through it, with the hand.
    static bool UnlockTutorialLeads(const Game::FoodProductionMachineBuyButton& sign);
    // The cash the cheapest purchase a tutorial waits for costs once its trigger
    // count is reached (a drive-thru or drone area, with the first drone; the
    // next machine), while the wallet holds StartShare of it: the upgrades leave it, as
    // a player saving for the next feature would (a far one starves nothing).
    static double Of(Engine::World& world);
};

}  // namespace App
