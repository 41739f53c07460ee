#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/ftue/FeatureTutorialFrame.h"
#include "game/ftue/steps/TutorialStep.h"

#include <string>

namespace Game {

class CameraFocusPoint;
class CameraTargetMover;
class CanvasGroupDoFader;
class CarMover;
class PackageAreaBuyButton;
class UITabSwitcher;

// Leads the player to buy the drive-thru area, follows the first car until it
// has ordered and ends with the Orders panel open on the drive-thru tab. Its
// key is written at the purchase.
class DriveThruFTUE : public TutorialStep {
public:
    static constexpr const char* DesignEvent = "ftue:p1:ftue_unlock_drive_thru";
    static constexpr std::int32_t AreaIndex = 0;
    static constexpr float FollowWait = 1.2f;
    static constexpr float FollowPoll = 0.1f;
    static constexpr float FollowZoom = 13.0f;
    static constexpr std::int32_t OrdersTab = 1;

    std::string tapToUnlockDriveThru;
    Engine::Ref<Engine::Transform> driveThruBuyHandPos;
    Engine::Ref<CameraFocusPoint> driveThruFocusPoint;
    Engine::Ref<PackageAreaBuyButton> driveThruAreaBuyButton;
    Engine::Ref<CameraTargetMover> cameraTargetMover;
    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    Engine::Ref<UITabSwitcher> orderTabSwitcher;
    FeatureTutorialFrame frame;

    void Start() override;
    void Execute() override;

    void AfterBuyingArea();
    void AfterPlacingOrder();
    void AfterOpeningOrders();

private:
    // What the scene builds after the tutorials, found when the tutorial starts.
    void FindParts();
    Engine::Routine FollowFirstCar();
    bool cashShortLogged_ = false;
};

}  // namespace Game
