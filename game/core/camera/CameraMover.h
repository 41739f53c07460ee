#pragma once
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/Renderer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/camera/PointerOverUIChecker.h"

namespace Game {

// The player's pan (one-finger drag) and zoom (pinch or wheel) of the
// restaurant camera, the bounds that keep the view on the level, and
// `moveDelta`, the recent camera movement every world tap is judged by.
class CameraMover : public Engine::Component {
public:
    static inline CameraMover* cameraMover = nullptr;
    static CameraMover* Instance() { return cameraMover; }

    static constexpr float MoveDeltaMax = 0.2f;
    static constexpr float ZoomResetDelay = 0.02f;
    static constexpr float ZoomTweenTime = 0.25f;
    // Pointer movement maps to camera movement as it did per frame at 60 fps.
    static constexpr float GestureFrameTime = 1.0f / 60.0f;

    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::Renderer> level;
    Engine::AnimationCurve dragSpeed;
    bool isDragging = false;
    Engine::Vector3 lastMousePosition;
    bool canClamp = true;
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

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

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
    // The same through the scene's instance; false without one.
    static bool IsTap(bool alsoOffInterface);

    // The bounds step on its own (after each frame's updates while canClamp).
    void ApplyBounds();

private:
    void Zoom();
    void Pan(float dt);
    bool PointerOverInterface();
    float CurrentSize() const;
    Engine::Routine ZoomReset();

    Engine::RoutineHandle zoomReset_;
    bool warnedNoLevel_ = false;
};

}  // namespace Game
