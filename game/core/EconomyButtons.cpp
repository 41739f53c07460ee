#include "game/core/EconomyButtons.h"

#include "engine/log/Log.h"

namespace Game {

void EconomyButtons::Start() {
    if (!holdClickableButton) {
        if (!buyButton) {
            Engine::Log::Error("EconomyButtons has no buy button", name());
            return;
        }
        HoldClickableButton& hold = buyButton->gameObject().AddComponent<HoldClickableButton>();
        hold.button = buyButton;
        holdClickableButton = hold;
    }
    holdSubscription_ = holdClickableButton->OnHoldClicked.Subscribe([this] { HoldClicked(); });
}

void EconomyButtons::HoldClicked() { OnBuyButtonClick.Invoke(); }

}  // namespace Game
