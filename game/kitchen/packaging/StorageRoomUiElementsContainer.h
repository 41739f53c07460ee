#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>

namespace Game {

class EconomyManager;

// One offer row of the packaging-material panel: a load of pieces for cash,
// and for gems or a rewarded video, the two alternating each time the panel
// opens.
class StorageRoomUiElementsContainer : public Engine::Component {
public:
    // Asks for a rewarded video; the answer is true when one was watched
    // through, false at once when none is available, and never comes for a
    // cancelled or failed one.
    using RewardAd = std::function<void(std::function<void(bool)>)>;

    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::Button> acceptWithADButton;
    Engine::Ref<Engine::Button> acceptWithDiamondButton;
    std::int32_t costOfThisButton = 0;
    std::int32_t supply = 0;
    Engine::Ref<Engine::Text> supplyCountText;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Text> perPiecePrizeText;
    Engine::Ref<EconomyManager> economyManager;
    std::int32_t diamondCost = 0;
    bool IsDiamondActive = false;
    // The advertisement bridge's rewarded-video request; without one no
    // video is available.
    RewardAd showRewardAd;

    void OnEnable() override;
    void OnDisable() override;

    void AcceptButtonClicked();
    void AcceptWithADButtonClicked();
    void AcceptWirhDiamondButtonClicked();
    void CheckButtons();

private:
    EconomyManager* Wallet() const;

    Engine::Subscription cashChanged_;
    Engine::Subscription gemsChanged_;
};

}  // namespace Game
