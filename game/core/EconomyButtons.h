#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "game/core/HoldClickableButton.h"

namespace Game {

// Makes a buy button repeat its purchase while held: every repeat the hold
// component reports runs OnBuyButtonClick. A hold component it attaches gets
// the registry's buttonHoldClickDuration; the pace of the repeats is the hold
// loop's (its minimum and maximum wait), not that value.
class EconomyButtons : public Engine::Component {
public:
    Engine::Ref<Engine::Button> buyButton;
    Engine::SceneEvent<> OnBuyButtonClick;
    // Attached to the buy button at start when not set.
    Engine::Ref<HoldClickableButton> holdClickableButton;

    void Start() override;

private:
    void HoldClicked();

    Engine::Subscription holdSubscription_;
};

}  // namespace Game
