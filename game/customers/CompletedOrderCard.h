#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/save/CharacterOrders.h"
#include "game/customers/CopiedEmptySubscription.h"
#include "game/customers/OrderLineElements.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

class EconomyManager;
class GlobalVariablesContainer;
class SaveDatasManager;
class ValuesCalculator;

// A completed delivery order waiting for its claim: once, five times for
// gems, or three times after a rewarded video. The first claim that goes
// through locks the card's buttons; the payout is worked out and paid when
// the card has shrunk away, from the record as it is then. Each delivery
// channel's card names its panel and its design events.
class CompletedOrderCard : public Engine::Component {
public:
    // Asks for a rewarded video; true when watched through, false at once
    // when none is available, nothing for a cancelled or failed one.
    using RewardAd = std::function<void(std::function<void(bool)>)>;
    // Pays the record of that order times the multiplier through the panel.
    using ClaimCall = void (*)(const std::string& orderID, int multiplier);

    static constexpr int GemsMultiplier = 5;
    static constexpr int VideoMultiplier = 3;
    static constexpr float ShrinkSeconds = 0.1f;

    Engine::Ref<Engine::Text> cashCountText;
    Engine::Ref<Engine::Text> gemsCostText;
    Engine::Ref<Engine::GameObject> orderUIToInstantiate;
    Engine::Ref<Engine::GameObject> foodUIsParent;
    Engine::Ref<Engine::Button> gemsClaimButton;
    Engine::Ref<Engine::Button> adClaimButton;
    // The plain claim; locked with the others.
    Engine::Ref<Engine::Button> claimButton;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<GlobalVariablesContainer> globalVariablesContainer;
    OrderLineElements::List instantiatedUIPrefabs;
    CharacterOrders characterOrders;
    std::int32_t gemsCost = 15;
    Engine::Ref<Engine::Text> claim1xText;
    Engine::Ref<Engine::Text> claim3xText;
    Engine::Ref<Engine::Text> claim5xText;
    RewardAd showRewardAd;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OrderLineElements::Clear(instantiatedUIPrefabs); }

    virtual void UpdateUIElements(const CharacterOrders& record);
    void Claim1xButtonClicked();
    void Claim2xButtonClicked();
    void Claim3xButtonClicked();
    void OnAdSuccessfull(bool watched);
    void HandleGemsChange();

    bool claiming() const { return claiming_; }

protected:
    virtual ClaimCall Claimer() const = 0;
    virtual const char* GemsClaimEvent() const = 0;
    virtual const char* VideoClaimEvent() const = 0;
    // The text of a claim button for that amount.
    virtual std::string ClaimAmountText(float amount) const;

private:
    EconomyManager* Wallet();
    // Locks the buttons, shrinks the card and then claims with `multiplier`.
    void Claim(int multiplier);

    CopiedEmptySubscription gemsChanged_;
    bool claiming_ = false;
};

}  // namespace Game
