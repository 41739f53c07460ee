#include "app/autoplay/MarketingAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/UpgradeAutoplayAction.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/TutorialPurchaseSaving.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenDump.h"
#include "game/core/EconomyManager.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/MarketingUIManager.h"

namespace App {

bool MarketingAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    Game::MarketingUIManager* panel = Game::MarketingUIManager::Instance();
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    const Game::EconomyManager* wallet = Game::EconomyManager::Instance();
    if (panel == nullptr || save == nullptr || wallet == nullptr) return false;
    const Game::Marketing& marketing = save->allSaveDatas.marketing;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    switch (step_) {
    case Step::Watch: {
        next_ = now + RestaurantAutoplay::MarketingSeconds;
        tab_ = CheapestCampaign(marketing);
        // A seat or a hire within reach comes first; one panel at a time (over
        // another, each covers the other's close button).
        if (UpgradeAutoplayAction::SavingForCounted(world)) return false;
        if (AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen()) return false;
        if (marketing.adCampaignActive || tab_ < 0 ||
            wallet->CashCount() < 2.0 * marketing.adCampaigns[static_cast<std::size_t>(tab_)].cashCost)
            return false;
        const Game::GlobalVariablesContainer* registry = Game::GlobalVariablesContainer::Instance();
        const auto hud = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex("Marketing"));
        if (registry == nullptr || hud >= registry->hudButtons.size() || !registry->hudButtons[hud]) return false;
        if (!AutoplayScreen::PressOnScreen(world, registry->hudButtons[hud]->GetComponent<Engine::Button>())) return false;
        step_ = Step::Tab;
        next_ = now + RestaurantAutoplay::PanelStepSeconds;
        return true;
    }
    case Step::Tab:
        step_ = Step::Buy;
        if (static_cast<std::size_t>(tab_) < panel->tabLooks.size())
            return AutoplayScreen::PressOnScreen(world, panel->tabLooks[static_cast<std::size_t>(tab_)].button.Get());
        return false;
    case Step::Buy:
        step_ = Step::Close;
        return AutoplayScreen::PressOnScreen(world, panel->cashButton.Get());
    case Step::Close: {
        const Engine::Button* close = panel->closeButton.Get();
        const bool pressed = AutoplayScreen::PressOnScreen(world, close);
        // A close that something drew over is tried again: the open panel holds
        // the other actions back (the packaging runs out, the belt stops).
        if (pressed || close == nullptr || !close->gameObject().activeInHierarchy()) {
            step_ = Step::Watch;
            next_ = now + RestaurantAutoplay::MarketingSeconds;
        }
        return pressed;
    }
    }
    return false;
}

double MarketingAction::SavingFor(Engine::World& world, double& lastRun) {
    const Game::SaveDatasManager* save = Game::SaveDatasManager::Instance();
    const Game::GlobalVariablesContainer* registry = Game::GlobalVariablesContainer::Instance();
    if (save == nullptr || registry == nullptr) return 0.0;
    const double now = world.time().time();
    if (save->allSaveDatas.marketing.adCampaignActive) lastRun = now;
    if (now - lastRun < RestaurantAutoplay::SaveForCampaignSeconds) return 0.0;
    const auto hud = static_cast<std::size_t>(Game::GlobalVariablesContainer::HudButtonIndex("Marketing"));
    if (hud >= registry->hudButtons.size() || !registry->hudButtons[hud] ||
        Engine::ScreenDump::Find(world, Engine::ScreenDump::IdOf(registry->hudButtons[hud]->gameObject())) == nullptr)
        return 0.0;
    const int cheapest = CheapestCampaign(save->allSaveDatas.marketing);
    return cheapest < 0 ? 0.0 : 2.0 * save->allSaveDatas.marketing.adCampaigns[static_cast<std::size_t>(cheapest)].cashCost;
}

int MarketingAction::CheapestCampaign(const Game::Marketing& marketing) {
    int cheapest = -1;
    for (std::size_t i = 0; i < marketing.adCampaigns.size(); ++i)
        if (cheapest < 0 || marketing.adCampaigns[i].cashCost < marketing.adCampaigns[static_cast<std::size_t>(cheapest)].cashCost)
            cheapest = static_cast<int>(i);
    return cheapest;
}

}  // namespace App
