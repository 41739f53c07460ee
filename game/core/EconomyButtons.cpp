#include "game/core/EconomyButtons.h"

#include "engine/log/Log.h"

namespace Game {

void EconomyButtons::Start() {
    if (!holdClickableButton) {
        if (!buyButton) {
            Engine::Log::Error("EconomyButtons has no buy button", name());
            return;
        }
        holdClickableButton = HoldClickableButton::AttachTo(*buyButton);
    }
    // A hold's repeats run a snapshot of the subscribers taken at the press,
    // so the handler must not reach a destroyed component.
    Engine::Ref<EconomyButtons> self(this);
    holdSubscription_ = holdClickableButton->OnHoldClicked.Subscribe([self] {
        if (self) self->HoldClicked();
    });
}

void EconomyButtons::HoldClicked() { OnBuyButtonClick.Invoke(); }

}  // namespace Game
