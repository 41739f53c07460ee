#pragma once
#include <array>

#include "app/autoplay/SavingGoal.h"

namespace Engine {
class World;
}

namespace App {

// Once a minute, with no campaign timer on the HUD and cash for twice the
// cheapest cash price (and for the price and what the saving goal keeps,
// when the goal is another purchase): the marketing panel from its HUD
// button, that campaign's tab, its cash button, and the panel closed again.
// The prices are read off the panel's tabs on the first visit.
class MarketingAction {
public:
    static constexpr const char* HudButtonId = "HUD/SafeArea/OnScreenButtons/Marketing";
    // Shown while a campaign runs.
    static constexpr const char* TimerId = "HUD/MarketingFrame/AdCampaignTimer";
    static constexpr const char* TabId = "HUD/MarketingFrame/MarketingPanel/Tab";
    static constexpr const char* CashButtonId = "HUD/MarketingFrame/MarketingPanel/Idle/StartWithCash";
    static constexpr const char* PriceId = "HUD/MarketingFrame/MarketingPanel/Idle/StartWithCash/Price";
    static constexpr const char* CloseId = "HUD/MarketingFrame/MarketingPanel/Close";
    static constexpr int Tabs = 4;

    bool operator()(Engine::World& world, SavingGoal& goal);

    // The cash the action waits for before it starts a campaign, once
    // SaveForCampaignSeconds passed since one ran; 0 before that, while one
    // runs, before the prices were read or when none can be started from the
    // HUD. The saving goal's source.
    SavingGoal::Offer SavingFor(Engine::World& world);

private:
    // The tab of the cheapest price read, or -1 before the prices are read.
    int CheapestTab() const;
    // The HUD's cash starts tab `tab`'s campaign.
    bool Affordable(Engine::World& world, SavingGoal& goal, int tab) const;

    enum class Step { Watch, Survey, Read, Tab, Buy, Close };
    Step step_ = Step::Watch;
    int tab_ = -1;
    // The campaigns' cash prices, 0 until read.
    std::array<double, Tabs> prices_{};
    double next_ = 0.0;
    // When a campaign was last started or seen running.
    double lastRun_ = 0.0;
};

}  // namespace App
