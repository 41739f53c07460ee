#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/ITapHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>

namespace Game {

class CameraMover;
class EconomyManager;

// The world button that unlocks the drive-thru (area 0) or drone (area 1)
// packing area for cash. Its label counts down the kiosk orders still to go;
// the label only informs, the purchase does not wait for it. A tap on the
// sign's collider in the world, or a click of `buyButton` where the scene
// gives one, buys the area.
class PackageAreaBuyButton : public Engine::Component, public Engine::ITapHandler {
public:
    static constexpr const char* UnlocksAtText = "Unlocks at <color=#73D936>{0}</color> more";
    static constexpr const char* UnlockNowText = "Unlock Now";

    Engine::Ref<Engine::Button> buyButton;
    std::int32_t costOfThisPackingArea = 0;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<CameraMover> cameraMover;
    std::int32_t thisAreaIndex = 0;
    Engine::Ref<Engine::Text> machineUnlockCountText;
    // The price, as the machines' signs show theirs.
    Engine::Ref<Engine::Text> priceText;
    std::int32_t totalTargetCustomerForUnlock = 0;
    std::function<void()> AfterBuyingThisAreaFTUE;
    std::int32_t FtueIndex = 0;
    Engine::Ref<Engine::GameObject> characterImg;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnTap() override { BuyButtonClicked(); }
    void BuyButtonClicked();
    void UpdateMachineUnlockCountText();
    void UpdateUIElements() {}

private:
    // The kiosk-order count of the tutorials' trigger point at `FtueIndex`.
    void TakeTargetFromTutorials();

public:

private:
    Engine::Subscription ordered_;
};

}  // namespace Game
