#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/ITapHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/save/FoodType.h"
#include "game/kitchen/IMachineUnlockSign.h"

#include <cstdint>
#include <functional>

namespace Game {

class CameraMover;
class EconomyManager;

// The sign in a locked machine's place: its name, the food's icon or a
// question mark, and the kiosk orders still needed. It sells the machine for
// cash once those orders are made; a tap on the sign or its button buys.
class FoodProductionMachineBuyButton : public Engine::Component, public IMachineUnlockSign, public Engine::ITapHandler {
public:
    static constexpr const char* UnlocksAtText = "Unlocks at <color=#10A41E>{0}</color> more ";
    static constexpr const char* UnlockNowText = "Unlock Now";

    Engine::Ref<Engine::Text> machineNameText;
    Engine::Ref<Engine::Button> buyButton;
    // The buy button's label: the price.
    Engine::Ref<Engine::Text> priceText;
    std::int32_t costToBuyThisMachine = 0;
    Engine::Ref<EconomyManager> economyManager;
    FoodType foodType = FoodType::Burger;
    Engine::Ref<CameraMover> cameraMover;
    // Run on every purchase, never cleared.
    std::function<void()> afterPurchasingMachineFTUE;
    Engine::Ref<Engine::GameObject> thisMachine;
    Engine::Ref<Engine::Text> machineUnlockCountText;
    std::int32_t totalTargetCustomerForUnlock = 0;
    Engine::Ref<Engine::GameObject> foodIconImage;
    Engine::Ref<Engine::GameObject> questionMarkImage;
    Engine::Ref<Engine::GameObject> customerImage;
    Engine::Ref<Engine::RectTransform> horizontalLayoutGroup;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void UpdateMachineUnlockCountText();
    // Refused (nothing changes) without the cash or before the order target;
    // the onboarding's purchase skips the target.
    void BuyButtonClicked(bool fromStartFTUE);
    void RevealFoodIcon() override;
    void OnTap() override;

    bool OrderTargetMet() const;
    bool CanBuy(bool fromStartFTUE = false) const;

private:
    void RefreshInteractable();
    Engine::Subscription ordered_;
    Engine::Subscription cash_;
    Engine::Subscription click_;
    bool loggedNoTarget_ = false;
};

}  // namespace Game
