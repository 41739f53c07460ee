#pragma once

namespace Engine {
class World;
}

namespace Game {
struct Marketing;
}

namespace App {

// Once a minute, with no campaign running and cash for twice the cheapest
// cash price: the marketing panel from its HUD button, that campaign's tab,
// its cash button, and the panel closed again.
class MarketingAction {
public:
    bool operator()(Engine::World& world);

    // The cash the action waits for before it starts a campaign, once
    // SaveForCampaignSeconds passed since one ran (`lastRun`, kept by the
    // caller); 0 before that, while one runs or when none can be started
    // from the HUD.
    static double SavingFor(Engine::World& world, double& lastRun);

private:
    static int CheapestCampaign(const Game::Marketing& marketing);

    enum class Step { Watch, Tab, Buy, Close };
    Step step_ = Step::Watch;
    int tab_ = -1;
    double next_ = 0.0;
};

}  // namespace App
