#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/physics/ITapHandler.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/camera/PointerOverUIChecker.h"

namespace Game {

// A world object that acts as a button when the player taps it (its collider
// seen through the camera).
class ObjectButton : public Engine::Component, public Engine::ITapHandler {
public:
    static constexpr float PunchSize = 0.25f;
    static constexpr float PunchTime = 0.25f;
    static constexpr int PunchVibrato = 2;
    static constexpr float PunchElasticity = 3.0f;

    Engine::SceneEvent<> OnClickEvent;
    Engine::Ref<Engine::Transform> punchScalableObject;
    Engine::Ref<PointerOverUIChecker> pointerOverUIChecker;
    Engine::Ref<CameraMover> cameraMover;
    bool popping = false;

    void Start() override;
    // Ignored while popping, over the interface, after the camera moved past
    // its tap threshold, or while a tutorial step is on screen.
    void OnTap() override;
};

}  // namespace Game
