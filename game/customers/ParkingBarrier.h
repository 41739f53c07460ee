#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/ITriggerHandler.h"

namespace Game {

// The boom at the car park's entrance: it lifts while a customer car is in
// its volume.
class ParkingBarrier : public Engine::Component, public Engine::ITriggerHandler {
public:
    static constexpr const char* CarTag = "CustomerCar";
    static constexpr float LiftedAngle = -90.0f;
    static constexpr float TurnSeconds = 0.8f;

    Engine::Ref<Engine::Transform> blocker;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void TurnBlocker(float angle);
};

}  // namespace Game
