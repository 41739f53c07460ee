/*
 * Declares the component that carries items along a fixed route, with its tuning values, its scene
 * references and its progress state. The engine drives it through the Start, Update and LateUpdate
 * overrides, while the pick-up and delivery steps are public, so code outside the class can
 * trigger them. Looking for food, stopping and walking stay private helpers.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"

namespace Game {

// These types are named here only inside Ref members, so declarations are enough; a source file
// that uses their members must include the full headers.
class ArrowSlotInConveyorBelt;
class CharactersIdleAnimationManager;
class DriveThruManager;

// The worker at the drive-thru window: takes each packed item from the end
// of the drive-thru line, carries it to the window and hands it to the car.
class DriveThruDeliveryWorker : public Engine::Component {
public:
    // Compile-time values shared by all instances, so a worker cannot be tuned on its own.
    static constexpr float CheckSeconds = 1.65f;
    static constexpr float AtPickUpDistance = 0.2f;
    // Wider than the pick-up distance: a gap of 0.3 is within this one but outside 0.2.
    static constexpr float AtDropDistance = 0.5f;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr float ToHandScaleSeconds = 0.4f;
    static constexpr float ToHandJumpPower = 0.5f;
    static constexpr float ToHandJumpSeconds = 0.5f;
    static constexpr float HandOverJumpPower = 0.65f;
    static constexpr float HandOverJumpSeconds = 0.5f;
    static constexpr float HandOverTurnSeconds = 0.35f;
    static constexpr float HandOverScale = 1.15f;
    static constexpr float HandOverScaleSeconds = 0.5f;

    Engine::Ref<Engine::Transform> foodPickUpPoint;
    Engine::Ref<Engine::Transform> foodDropPoint;
    Engine::Ref<Engine::Transform> deliveryPoint;
    Engine::Ref<ArrowSlotInConveyorBelt> finalArrowSlotInConveyorBelt;
    Engine::Ref<Engine::NavAgent> navMeshAgent;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> foodPositionInHand;
    Engine::Ref<Engine::GameObject> foodInHand;
    float foodCheckTimeOut = 0.0f;
    // Both flags start false, so a new worker begins with no item picked up.
    bool pickedUpFood = false;
    bool canCheckForReachedDestination = false;
    Engine::Ref<Engine::Transform> destination;
    Engine::Ref<CharactersIdleAnimationManager> charactersIdleAnimationManager;
    Engine::Ref<DriveThruManager> driveThruManager;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The pick-up animation's grab moment.
    void PickUpFood();
    void PlayPickUpFoodAnimation();
    void MoveToDeliverFood();
    void DeliverFood();
    void FoodDelivered();

private:
    void CheckForFood();
    void StopInPlace();
    void WalkTo(const Engine::Transform& point);
};

}  // namespace Game
