#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/kit/UiGlowController.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

class Customer;

// The side panel that warns of the restaurant's bottlenecks (a full waiting
// area, an empty supply or packaging store, a broken machine, a waiting VIP)
// and takes the player to the fix with one tap.
class ProductionPipelineIndicatorHandler : public Engine::Component {
public:
    // Each new one takes the field over.
    static inline ProductionPipelineIndicatorHandler* Instance = nullptr;

    static constexpr float OpenX = 0.0f;
    static constexpr float ClosedX = 400.0f;
    static constexpr float SlideSeconds = 0.15f;
    static constexpr float VipFocusSeconds = 0.25f;

    Engine::Ref<Engine::GameObject> indicatorUi;
    Engine::Ref<Engine::Button> mainIndicatorButton;
    Engine::Ref<Engine::Button> supplyIndcator;
    Engine::Ref<Engine::Button> machineBreakIndicator;
    Engine::Ref<Engine::Button> vipIndicator;
    Engine::Ref<Engine::Button> packgingSupplyIndicator;
    Engine::Ref<Engine::Button> seatIndicator;
    Engine::Ref<Engine::RectTransform> indicatorsPanel;
    std::vector<std::int32_t> stackOutOfSuppliesIndices;
    std::vector<std::int32_t> machineBrokenIndices;
    std::vector<Engine::Ref<Customer>> vipCustomers;
    Engine::Ref<CameraFocusPoint> vipCameraFocusPoint;
    std::vector<Engine::Ref<UiGlowController>> uiGlowControllers;
    bool isPanelOpened = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void ShowSupplyIndicator(std::int32_t supplyIndex);
    void DisableSupplyIndicator(std::int32_t supplyIndex);
    void ShowPackgingSupplyIndicator();
    void DisablePackgingSupplyIndicator();
    void ShowMachineBrokenIndicator(std::int32_t machineIndex);
    void DisableMachienBrokenIndicator(std::int32_t machineIndex);
    void ShowSeatIndicator();
    void DisableSeatIndicator();
    void ShowVipIndicator(Customer& customer);
    void DisableVipIndicator(Customer& customer);

    void ScrollSidePanel();
    void SeatIndicatorClicked();
    void SupplyIndicatorClicked();
    void PackgingSupplyIndicatorClicked();
    void MachineBrokenIndicatorClicked();
    void VipIndicatorClicked();
    void FocusOnVip();

private:
    static void SetButtonShown(const Engine::Ref<Engine::Button>& button, bool shown);
    static bool ButtonShown(const Engine::Ref<Engine::Button>& button);
    void ShowIndicator(const Engine::Ref<Engine::Button>& button);
    void HideIndicator(const Engine::Ref<Engine::Button>& button);
    void CheckForDisableIndicatorUi();
    // The glow for the current seat count; null below two seats or past the list.
    UiGlowController* SeatGlow();
    // A tap's action runs only while no tutorial step holds the screen.
    template <class Action>
    void Tap(Action action);

    std::array<Engine::Subscription, 10> subscriptions_;
    bool glowBoundsLogged_ = false;
};

}  // namespace Game
