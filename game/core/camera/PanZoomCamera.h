#pragma once
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/time/Routine.h"
#include "game/core/camera/PointerOverUIChecker.h"

#include <optional>

namespace Game {

// The player's pan (one-finger drag) and zoom (pinch or wheel) of a scene
// camera, the bounds that keep the view on the level, and `moveDelta`, the
// recent camera movement every world tap is judged by. Each scene's mover
// says what enables input, when the bounds apply and what they are made of.
class PanZoomCamera : public Engine::Component {
public:
    static constexpr float MoveDeltaMax = 0.2f;
    static constexpr float ZoomResetDelay = 0.02f;
    static constexpr float ZoomTweenTime = 0.25f;
    // Pointer movement maps to camera movement as it did per frame at 60 fps.
    static constexpr float GestureFrameTime = 1.0f / 60.0f;

    Engine::Ref<Engine::Camera> mainCamera;
    Engine::AnimationCurve dragSpeed;
    bool isDragging = false;
    Engine::Vector3 lastMousePosition;
    float dragSpeedMultiplier = 1.0f;
    float pinchZoomSpeed = 0.5f;
    float mouseScrollSpeed = 0.5f;
    float minFOV = 10.0f;
    float maxFOV = 60.0f;
    bool zoomedRecently = false;
    Engine::Ref<PointerOverUIChecker> pointerOverUIChecker;
    Engine::Ref<Engine::Transform> cameraTarget;
    Engine::Ref<Engine::VirtualCamera> virtualCameraRig;
    float moveDelta = 0.0f;
    float moveDeltaTapDetectThreshold = 0.1f;
    bool canMove = false;
    float previousZoom = 60.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Tweens the lens size there over 0.25 s; previousZoom stays.
    void ChangeZoom(float targetSize);
    void ChangeToPreviousZoom();
    // One player zoom step: the size changes by `change` within
    // minFOV..maxFOV, and previousZoom follows.
    void ZoomCamera(float change);
    void StartDragging();
    void StopDragging();

    // The tap rule: a press on a world object counts only while the camera
    // has barely moved and, when asked, the pointer is not over the interface.
    bool PressCountsAsTap(bool alsoOffInterface);

    // The bounds step on its own (after each frame's updates when the mover says).
    void ApplyBounds();

protected:
    PanZoomCamera() = default;

    // Whether the level's volume is set, which player input needs.
    virtual bool HasLevel() const = 0;
    virtual bool ClampsThisFrame() const = 0;
    // The volume, size and aspect the bounds are made of; empty skips this frame.
    virtual std::optional<Engine::Bounds> LevelBounds() = 0;
    virtual float BoundsSize() const = 0;
    virtual std::optional<float> BoundsAspect() const = 0;

    float CurrentSize() const;

private:
    void Zoom();
    void Pan(float dt);
    bool PointerOverInterface();
    Engine::Routine ZoomReset();

    Engine::RoutineHandle zoomReset_;
};

}  // namespace Game
