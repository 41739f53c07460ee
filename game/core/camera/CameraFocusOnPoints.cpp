/*
 * Moves the camera by tweening a target transform to a focus point while the rig's orthographic
 * size tweens to that point's fov. The public FocusOn methods pick a stored point and pass it to
 * Focus, those with an index going through FocusAt for a range check first. All of them end in
 * TweenCameraFocus, which cancels the running move before it starts the next. Unset points and bad
 * indices are logged and leave the camera as it is.
 */
#include "game/core/camera/CameraFocusOnPoints.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/camera/CameraMover.h"

#include <string>

namespace Game {

void CameraFocusOnPoints::Awake() {
    // The first instance to wake holds the slot; a later duplicate leaves it alone.
    if (cameraFocusOnPoints == nullptr) cameraFocusOnPoints = this;
}

void CameraFocusOnPoints::OnDestroy() {
    // Only the holder clears the slot, so destroying a duplicate does not unhook the active
    // instance.
    if (cameraFocusOnPoints == this) cameraFocusOnPoints = nullptr;
}

void CameraFocusOnPoints::TweenCameraFocus(const CameraFocusPoint& point, float seconds) {
    // Both halves of the move are needed, so nothing starts or is cancelled when either reference
    // is unset.
    if (!cameraTarget || !virtualCamera) {
        Engine::Log::Error("CameraFocusOnPoints has no camera target or rig", name());
        return;
    }
    Engine::Transform& target = *cameraTarget;
    Engine::VirtualCamera& rig = *virtualCamera;
    // Old tweens go first; two tweens writing the same position or lens size would fight each
    // other for the overlap.
    Engine::Tweens::Kill(target);
    Engine::Tweens::Kill(rig);
    Engine::Tweens::Kill(rig.transform());
    currentFOVTween.Kill();
    Engine::Tweens::DOMove(target, point.transform().position(), seconds);
    Engine::Ref<Engine::VirtualCamera> lens(rig);
    // The getter and setter work on the live lens, so the zoom starts at its present size. Tagging
    // the tween with the rig lets PanZoomCamera::ChangeZoom, which kills the rig's tweens, replace
    // it.
    currentFOVTween = Engine::Tweens::To<float>(
                          world(), [lens] { return lens->lensOrthographicSize(); },
                          [lens](const float& v) { lens->SetLensOrthographicSize(v); }, point.fov, seconds)
                          .SetTarget(rig);
}

void CameraFocusOnPoints::Focus(const Point& point, const char* what) {
    // An index within range can still lead to an unset reference, so this check also serves
    // FocusAt.
    if (!point) {
        Engine::Log::Error(std::string("No camera focus point for ") + what, name());
        return;
    }
    TweenCameraFocus(*point, FocusTime);
}

void CameraFocusOnPoints::FocusAt(const std::vector<Point>& points, std::int32_t index, const char* what) {
    // The sign is tested before the cast, as -1 would turn into a huge unsigned value. With three
    // points, 0 to 2 pass while -1 and 3 are logged.
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
        Engine::Log::Error(std::string("No camera focus point for ") + what + " " + std::to_string(index), name());
        return;
    }
    Focus(points[static_cast<std::size_t>(index)], what);
}

void CameraFocusOnPoints::FocusOnProductionMachine(std::int32_t i) {
    FocusAt(productionMachineFocusPoints, i, "production machine");
}
void CameraFocusOnPoints::FocusOnFoodSupplyStack(std::int32_t i) {
    FocusAt(foodSupplyStackFocusPoints, i, "food supply stack");
}
void CameraFocusOnPoints::FocusOnProductionMachineButton(std::int32_t i) {
    FocusAt(productionMachineButtonFocusPoints, i, "machine button");
}
void CameraFocusOnPoints::FocusOnProductionMachineManager(std::int32_t i) {
    FocusAt(productionMachineManagerFocusPoints, i, "machine manager");
}
void CameraFocusOnPoints::FocusOnWalls(std::int32_t i) { FocusAt(areaWallFocusPoints, i, "walls of area"); }
void CameraFocusOnPoints::FocusOnProductionArea() { Focus(productionAreaFocusPoint, "the production area"); }
void CameraFocusOnPoints::FocusOnPackagingSupplyArea() { Focus(packagingSupplyFocusPoint, "the packaging supply"); }
void CameraFocusOnPoints::FocusOnParking() { Focus(parkingFocusPoint, "the car park"); }
void CameraFocusOnPoints::FocusOnOrderAndPayMachine() { Focus(orderAndPayMachineFocusPoint, "the kiosks"); }
void CameraFocusOnPoints::FocusOnMechanic() { Focus(mechanicFocusPoint, "the mechanic"); }
void CameraFocusOnPoints::FocusOnProductionWorker() { Focus(productionWorkerFocusPoint, "the food runners"); }
void CameraFocusOnPoints::FocusOnCleanerWorker() { Focus(cleanerWorkerFocusPoint, "the cleaners"); }
void CameraFocusOnPoints::FocusOnDiningPackingWorker() { Focus(diningPackingWorker, "the dining packing worker"); }
void CameraFocusOnPoints::FocusOnDriveThruPackingWorker() {
    Focus(driveThruPackingWorker, "the drive-thru packing worker");
}
void CameraFocusOnPoints::FocusOnDronePackingWorker() { Focus(dronePackingWorker, "the drone packing worker"); }
void CameraFocusOnPoints::FocusOnDriveThru() { Focus(driveThruFocusPoint, "the drive-thru"); }
void CameraFocusOnPoints::FocusOnDroneDelivery() { Focus(droneDeliveryFocusPoint, "the drone delivery"); }
void CameraFocusOnPoints::FocusOnDining() { Focus(diningFocusPoint, "the dining area"); }
void CameraFocusOnPoints::FocusOnPackagingArea() { Focus(packagingAreaFocusPoint, "the packing area"); }
void CameraFocusOnPoints::FocusOnMarketingArea() { Focus(marketingAreaFocusPoint, "the marketing area"); }
void CameraFocusOnPoints::FocusOnWholeFactory() { Focus(wholeFactory, "the whole restaurant"); }

// Only the zoom goes back, to the size the player last chose; the camera target stays where the
// focus move left it.
void CameraFocusOnPoints::TweenToPreviousZoom() {
    if (CameraMover* mover = CameraMover::Instance()) mover->ChangeToPreviousZoom();
}

}  // namespace Game
