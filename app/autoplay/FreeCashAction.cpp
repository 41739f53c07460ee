#include "app/autoplay/FreeCashAction.h"

#include "app/RestaurantAutoplay.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenDump.h"
#include "game/upgrades/shop/FreeCash.h"
#include "game/upgrades/shop/FreeGems.h"

namespace App {

bool FreeCashAction::operator()(Engine::World& world) {
    const double now = world.time().time();
    if (now < next_) return false;
    next_ = now + RestaurantAutoplay::PanelStepSeconds;
    Game::FreeCash* cash = world.FindObjectOfType<Game::FreeCash>(true);
    Game::FreeGems* gems = world.FindObjectOfType<Game::FreeGems>(true);
    switch (step_) {
    case Step::Watch:
        next_ = now + RestaurantAutoplay::ActSeconds;
        // A shop left open (a close that missed, a tap that fell through to its button) would
        // cover the HUD for good: it is closed first.
        if (Engine::ScreenDump::Find(world, CloseId) != nullptr) return Engine::ScreenDump::Press(world, CloseId);
        if (!Claimable(cash) && !Claimable(gems)) return false;
        if (AutoplayScreen::OrdersPanelOpen() || AutoplayScreen::OtherPanelOpen()) return false;
        if (Engine::ScreenDump::Find(world, ShopButtonId) == nullptr || !Engine::ScreenDump::Press(world, ShopButtonId))
            return false;
        step_ = Step::ClaimCash;
        return true;
    case Step::ClaimCash:
        step_ = Step::ClaimGems;
        if (cash != nullptr && cash->Available()) return AutoplayScreen::PressOnScreen(world, cash->claimButton.Get());
        return false;
    case Step::ClaimGems:
        step_ = Step::Close;
        if (gems != nullptr && gems->Available()) return AutoplayScreen::PressOnScreen(world, gems->claimButton.Get());
        return false;
    case Step::Close:
        step_ = Step::Watch;
        next_ = now + RestaurantAutoplay::ActSeconds;
        return Engine::ScreenDump::Find(world, CloseId) != nullptr && Engine::ScreenDump::Press(world, CloseId);
    }
    return false;
}

bool FreeCashAction::Claimable(const Game::FreeCurrencyTile* tile) { return tile != nullptr && tile->Available(); }

}  // namespace App
