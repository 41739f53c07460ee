#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <string>

namespace Game {

class CameraFocusPoint;
class CanvasGroupDoFader;
class PackageAreaBuyButton;
class SlideInAndOutUIPanel;
class UITabSwitcher;

// Leads the player to buy the drone area, opens the delivery panel on the
// hire row, and after the first hire ends on the Orders panel's drone tab.
// Its key and event come with the hire.
class DroneDeliveryFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_unlock_drone_delivery";
    static constexpr std::int32_t AreaIndex = 1;
    static constexpr float HireButtonShift = 150.0f;
    static constexpr float OrdersStepDelay = 1.0f;
    static constexpr std::int32_t DeliveryTab = 0;
    static constexpr std::int32_t OrdersTab = 0;
    static constexpr const char* DeliveryPanelName = "DeliveryUpgradesPanel";

    std::string tapToUnlockDroneDelivery;
    Engine::Ref<Engine::Transform> droneDeliveryBuyHandPos;
    Engine::Ref<Engine::RectTransform> hireDronHighlightTarget;
    Engine::Ref<Engine::Button> hireDroneButton;
    Engine::Ref<CameraFocusPoint> droneDeliveryFocusPoint;
    Engine::Ref<PackageAreaBuyButton> droneDeliveryAreaBuyButton;
    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    Engine::Ref<SlideInAndOutUIPanel> deliverySlideInOutPanel;
    Engine::Ref<UITabSwitcher> deliveryTabSwitcher;
    Engine::Ref<UITabSwitcher> orderTabSwitcher;
    Engine::Ref<Engine::GameObject> lockImage;
    Engine::Ref<Engine::GameObject> unlockNowText;
    FeatureTutorialFrame frame;

    void Start() override;
    void Execute() override;

    void AfterBuyingArea();
    void AfterOpeningDeliveryPanel();
    void AfterHiringDrone();
    void ShowOrders();
    void AfterOpeningOrders();

private:
    // What the scene builds after the tutorials, found when the tutorial starts.
    void FindParts();
    void ShiftHireButton(float x);
    bool DroneHired() const;
    double FirstDroneCost() const;
    bool cashShortLogged_ = false;
};

}  // namespace Game
