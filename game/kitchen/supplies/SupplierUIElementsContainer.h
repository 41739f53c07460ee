#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/FoodSupplies.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Game {

class EconomyManager;
class SupplyManagementUIManager;

// One offer row of the supply panel: a load for cash, and for gems or a
// rewarded video. Nothing is bought while the supply's truck is out.
class SupplierUIElementsContainer : public Engine::Component {
public:
    // Asks for a rewarded video; true when watched through, false at once
    // when none is available.
    using RewardAd = std::function<void(std::function<void(bool)>)>;

    Engine::Ref<Engine::Image> foodIconImage;
    Engine::Ref<Engine::Text> foodQuantityText;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::Text> perPiecePriceText;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::Button> acceptWithADButton;
    Engine::Ref<Engine::Button> acceptWithDiamondButton;
    Engine::Ref<SupplyManagementUIManager> supplyManagementUIManager;
    Engine::Ref<EconomyManager> economyManager;
    std::int32_t diamondCost = 0;
    RewardAd showRewardAd;

    // --- the offer shown ---
    std::int32_t costOfThisButton = 0;
    std::int32_t supplyIndex = -1;
    std::int32_t supplyCount = 0;

    void OnEnable() override;
    void OnDisable() override;

    // "30 PIZZA", the price and the price per piece of one offer.
    void UpdateUIElements(std::int32_t index, const Supply& offer, std::string_view icon, const std::string& foodName);
    void SwitchButtonInteractable();
    // Gems when set, the video otherwise.
    void SwitchRvAndDiamondButton(bool diamond);
    void AcceptButtonClicked();
    void AcceptWithADButtonClicked();
    void OnAdSuccessfullyWatched(bool watched);
    void AcceptWirhDiamondButtonClicked();
    // The design event of a purchase: "rv:" or "gems:", "supplies_" and the
    // machine's name in lower case.
    static std::string SupplyEventName(const std::string& prefix, std::int32_t machineIndex);

private:
    EconomyManager* Wallet() const;
    // The truck is out (or the offer cannot be delivered): nothing is sold.
    bool TruckOut() const;
    bool Purchase() const;

    Engine::Subscription cashChanged_;
    Engine::Subscription gemsChanged_;
};

}  // namespace Game
