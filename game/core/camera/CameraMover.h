#pragma once
#include "engine/fx/Renderer.h"
#include "game/core/camera/PanZoomCamera.h"

namespace Game {

// The restaurant camera: input once the ground sprite (`level`) is set and
// `canMove`, bounds from the ground's bounds, the camera's size and the
// screen's aspect, while `canClamp`.
class CameraMover : public PanZoomCamera {
public:
    static inline CameraMover* cameraMover = nullptr;
    static CameraMover* Instance() { return cameraMover; }

    Engine::Ref<Engine::Renderer> level;
    bool canClamp = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The tap rule through the scene's instance; false without one.
    static bool IsTap(bool alsoOffInterface);

protected:
    bool HasLevel() const override { return static_cast<bool>(level); }
    bool ClampsThisFrame() const override { return canClamp; }
    std::optional<Engine::Bounds> LevelBounds() override;
    float BoundsSize() const override { return CurrentSize(); }
    std::optional<float> BoundsAspect() const override;

private:
    bool warnedNoLevel_ = false;
};

}  // namespace Game
