/*
 * Turns touches, pointer drags and the wheel into zoom and movement of the camera target. Update
 * handles Zoom before Pan, so a zoom made this frame already blocks dragging; LateUpdate then
 * pulls the target back inside the level. The two sides share `zoomedRecently`, which holds off a
 * drag just after a zoom, and `moveDelta`, which grows during movement, drains once the pointer is
 * released and decides whether a press is a tap. Zooming writes the rig's lens, and `previousZoom`
 * remembers the player's last size.
 */
#include "game/core/camera/PanZoomCamera.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/RoutineWaits.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace Game {

void PanZoomCamera::Start() {
    // Fills in only what is still unset, so a camera found in a subclass's Awake is kept.
    if (!mainCamera) mainCamera = Engine::Camera::main(world());
    if (!pointerOverUIChecker) pointerOverUIChecker = PointerOverUIChecker::Instance();
    // Camera, lens and remembered zoom all begin at the widest size.
    previousZoom = maxFOV;
    if (mainCamera) mainCamera->SetOrthographicSize(maxFOV);
    if (virtualCameraRig) virtualCameraRig->SetLensOrthographicSize(maxFOV);
}

float PanZoomCamera::CurrentSize() const {
    if (mainCamera) return mainCamera->orthographicSize();
    return virtualCameraRig ? virtualCameraRig->lensOrthographicSize() : maxFOV;
}

bool PanZoomCamera::PointerOverInterface() {
    // Without a checker the interface could be anywhere: treat it as covered.
    return !pointerOverUIChecker || pointerOverUIChecker->IsPointerOverUIElement();
}

void PanZoomCamera::Update() {
    if (!HasLevel() || !canMove) return;
    const float dt = world().time().deltaTime();
    Zoom();
    Pan(dt);
}

void PanZoomCamera::Zoom() {
    const Engine::Input& input = world().GetSystem<Engine::Input>();
    // The interface test walks every canvas: only for a frame with a gesture.
    if (input.TouchCount() != 2 && input.ScrollWheel() == 0.0f) return;
    if (PointerOverInterface()) return;
    float step = 0.0f;
    if (input.TouchCount() == 2) {
        const Engine::Touch& a = input.GetTouch(0);
        const Engine::Touch& b = input.GetTouch(1);
        const Engine::Vector2 previousA = a.position - a.deltaPosition;
        const Engine::Vector2 previousB = b.position - b.deltaPosition;
        const float previousDistance = Engine::Vector2::Distance(previousA, previousB);
        const float distance = Engine::Vector2::Distance(a.position, b.position);
        // The step grows when the fingers close, which zooms out. From 100 to 80 apart at speed
        // 0.5 gives 10, and the frame factor makes that a size change of about 0.17.
        step = (previousDistance - distance) * pinchZoomSpeed;
    } else {
        const float wheel = input.ScrollWheel();
        if (wheel == 0.0f) return;
        // The sign is flipped so that a positive wheel value shrinks the size and zooms in.
        step = mouseScrollSpeed * -wheel;
    }
    // A pinch or a wheel notch is a movement, not a rate: the step does not
    // scale with the frame time; it is scaled as one frame at 60 fps.
    ZoomCamera(step * GestureFrameTime);
}

void PanZoomCamera::ZoomCamera(float change) {
    zoomedRecently = true;
    const float size = std::clamp(CurrentSize() + change, minFOV, maxFOV);
    if (virtualCameraRig) virtualCameraRig->SetLensOrthographicSize(size);
    // Stores the clamped size, so returning to the previous zoom never leaves the allowed range.
    previousZoom = size;
}

void PanZoomCamera::Pan(float dt) {
    const Engine::Input& input = world().GetSystem<Engine::Input>();
    if (zoomedRecently) {
        StopDragging();
        // The countdown waits for all fingers to lift; otherwise the finger left over from a pinch
        // could start a drag.
        if (input.TouchCount() == 0 && !zoomReset_.IsRunning()) zoomReset_ = StartRoutine(ZoomReset());
        // The full value is above the default tap threshold, so the end of a pinch is not taken
        // for a tap.
        moveDelta = MoveDeltaMax;
        return;
    }
    if (input.TouchCount() >= 2) {
        // Two resting fingers also count as movement, though the target is not moved.
        moveDelta = std::min(MoveDeltaMax, moveDelta + dt);
        return;
    }
    if (input.PointerDown() && !PointerOverInterface()) StartDragging();
    if (input.PointerUp()) StopDragging();
    if (!isDragging || !cameraTarget) return;

    const Engine::Vector2 pointer = input.PointerPosition();
    // Screen x reads as world x and screen y as world z, against the finger.
    // The finger's path alone decides how far the view goes, whatever the
    // frame rate.
    const Engine::Vector3 ground{lastMousePosition.x - pointer.x, 0.0f, lastMousePosition.y - pointer.y};
    // Turning the drag by the camera's yaw keeps the ground moving along with the finger when the
    // camera is rotated.
    const float yaw = mainCamera ? mainCamera->transform().eulerAngles().y : 0.0f;
    // With a drag speed and multiplier of 1, 60 pixels of pointer travel move the target by one
    // unit.
    const Engine::Vector3 move = Engine::Quaternion::Euler(0.0f, yaw, 0.0f) * ground *
                                 (dragSpeed.Evaluate(CurrentSize()) * dragSpeedMultiplier * GestureFrameTime);
    Engine::Vector3 at = cameraTarget->position();
    cameraTarget->SetPosition({at.x + move.x, at.y, at.z + move.z});
    // Each frame measures from the last pointer position, so the same travel is not applied twice.
    lastMousePosition = {pointer.x, pointer.y, 0.0f};
    moveDelta = std::min(MoveDeltaMax, moveDelta + dt);
}

Engine::Routine PanZoomCamera::ZoomReset() {
    co_await Engine::Seconds(ZoomResetDelay);
    zoomedRecently = false;
    zoomReset_ = {};
}

void PanZoomCamera::LateUpdate() {
    if (ClampsThisFrame()) ApplyBounds();
    const Engine::Input& input = world().GetSystem<Engine::Input>();
    // Drains in real time: from 0.2 it takes 0.1 s to reach the default threshold, when presses
    // count as taps again.
    if (!input.PointerHeld() && moveDelta > 0.0f)
        moveDelta = std::max(0.0f, moveDelta - world().time().deltaTime());
}

void PanZoomCamera::ApplyBounds() {
    const std::optional<Engine::Bounds> volume = LevelBounds();
    const std::optional<float> aspect = BoundsAspect();
    if (!volume || !aspect || !cameraTarget) return;
    const float size = BoundsSize();
    const Engine::Bounds& bounds = *volume;
    // The orthographic size is half the view's height, and times the aspect half its width. For a
    // centre of 0, extents of 50, size 10 and aspect 2, x stays within -30 to 30.
    const float minX = bounds.center.x - bounds.extents.x + size * *aspect;
    const float maxX = bounds.center.x + bounds.extents.x - size * *aspect;
    const float minZ = bounds.center.z - bounds.extents.z + size;
    const float maxZ = bounds.center.z + bounds.extents.z - size;
    // The lower limit wins: a view wider than the level sits at it.
    Engine::Vector3 at = cameraTarget->position();
    // With size 30 in that example the limits cross, 10 and -10, and x becomes 10. std::clamp
    // would be undefined for crossed limits.
    at.x = std::max(minX, std::min(at.x, maxX));
    at.z = std::max(minZ, std::min(at.z, maxZ));
    cameraTarget->SetPosition(at);
}

void PanZoomCamera::ChangeZoom(float targetSize) {
    if (!virtualCameraRig) {
        Engine::Log::Error("The camera mover has no camera rig to zoom", name());
        return;
    }
    Engine::VirtualCamera& rig = *virtualCameraRig;
    Engine::Ref<Engine::VirtualCamera> lens(rig);
    // The latest zoom wins over one still running.
    Engine::Tweens::Kill(rig);
    Engine::Tweens::To<float>(
        world(), [lens] { return lens->lensOrthographicSize(); },
        [lens](const float& v) { lens->SetLensOrthographicSize(v); }, targetSize, ZoomTweenTime)
        .SetTarget(rig);
}

// previousZoom is left alone by ChangeZoom, so this can be called repeatedly with the same result.
void PanZoomCamera::ChangeToPreviousZoom() { ChangeZoom(previousZoom); }

void PanZoomCamera::StartDragging() {
    isDragging = true;
    const Engine::Vector2 pointer = world().GetSystem<Engine::Input>().PointerPosition();
    // Starting from the present position keeps the view from jumping by the distance since the
    // last drag.
    lastMousePosition = {pointer.x, pointer.y, 0.0f};
}

void PanZoomCamera::StopDragging() { isDragging = false; }

bool PanZoomCamera::PressCountsAsTap(bool alsoOffInterface) {
    if (moveDelta > moveDeltaTapDetectThreshold) return false;
    if (!alsoOffInterface) return true;
    // Without a checker the answer is false, in line with PointerOverInterface treating the
    // interface as covering everything.
    return pointerOverUIChecker && !pointerOverUIChecker->IsPointerOverUIElement();
}

}  // namespace Game
