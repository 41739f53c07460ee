/*
 * Declares the scene-wide component that turns named places into camera moves. Game code reaches
 * it through Instance(), which is null until one has woken, and calls a FocusOn method; the
 * private helpers check the chosen point and hand it to TweenCameraFocus. The points, the camera
 * target and the rig are references that have to be set before a move can run.
 */
#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/camera/CameraFocusPoint.h"

#include <cstdint>
#include <vector>

namespace Game {

// The restaurant's named focus points and the glide of the camera target to
// one of them while the zoom changes to that point's size.
class CameraFocusOnPoints : public Engine::Component {
public:
    // Set in Awake and cleared in OnDestroy by the instance that holds it, so callers test for
    // null.
    static inline CameraFocusOnPoints* cameraFocusOnPoints = nullptr;
    static CameraFocusOnPoints* Instance() { return cameraFocusOnPoints; }

    // Seconds for each FocusOn move; position and zoom share it and so arrive together.
    static constexpr float FocusTime = 0.25f;

    using Point = Engine::Ref<CameraFocusPoint>;

    // The position in each of these lists is the index its FocusOn method takes.
    std::vector<Point> productionMachineFocusPoints;
    std::vector<Point> foodSupplyStackFocusPoints;
    std::vector<Point> productionMachineButtonFocusPoints;
    std::vector<Point> productionMachineManagerFocusPoints;
    Point parkingFocusPoint;
    Point orderAndPayMachineFocusPoint;
    Point mechanicFocusPoint;
    Point productionWorkerFocusPoint;
    Point cleanerWorkerFocusPoint;
    Point diningPackingWorker;
    Point driveThruPackingWorker;
    Point dronePackingWorker;
    Point driveThruFocusPoint;
    Point droneDeliveryFocusPoint;
    Point diningFocusPoint;
    Point marketingAreaFocusPoint;
    Point wholeFactory;
    Point packagingSupplyFocusPoint;
    // The transform that is moved; the rig itself is only zoomed.
    Engine::Ref<Engine::Transform> cameraTarget;
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    // Kept so that the next focus move can stop this zoom before starting its own.
    Engine::Tween currentFOVTween;
    Point productionAreaFocusPoint;
    Point packagingAreaFocusPoint;
    // Indexed by area, with the same numbers CustomizationManager uses for its selected area.
    std::vector<Point> areaWallFocusPoints;

    void Awake() override;
    void OnDestroy() override;

    // Kills a focus move still running (without completing it) and glides
    // from where things are now; previousZoom is not touched.
    void TweenCameraFocus(const CameraFocusPoint& point, float seconds);

    void FocusOnProductionMachine(std::int32_t machineIndex);
    void FocusOnFoodSupplyStack(std::int32_t supplyIndex);
    void FocusOnProductionMachineButton(std::int32_t index);
    void FocusOnProductionMachineManager(std::int32_t machineIndex);
    void FocusOnWalls(std::int32_t areaIndex);
    void FocusOnProductionArea();
    void FocusOnPackagingSupplyArea();
    void FocusOnParking();
    void FocusOnOrderAndPayMachine();
    void FocusOnMechanic();
    void FocusOnProductionWorker();
    void FocusOnCleanerWorker();
    void FocusOnDiningPackingWorker();
    void FocusOnDriveThruPackingWorker();
    void FocusOnDronePackingWorker();
    void FocusOnDriveThru();
    void FocusOnDroneDelivery();
    void FocusOnDining();
    void FocusOnPackagingArea();
    void FocusOnMarketingArea();
    void FocusOnWholeFactory();
    void TweenToPreviousZoom();

private:
    // Logs and returns when the point is unset; `what` only words the message.
    void Focus(const Point& point, const char* what);
    void FocusAt(const std::vector<Point>& points, std::int32_t index, const char* what);
};

}  // namespace Game
