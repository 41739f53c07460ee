#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/save/FoodType.h"

namespace Game {

class CustomerEatFoodAnimationsManager;
class CustomerMover;

// On a customer's model: passes the events of the model's animation clips on
// to the customer and its table.
class AnimationDetector : public Engine::Component {
public:
    bool isFatCustomer = false;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<CustomerEatFoodAnimationsManager> customerEatFoodAnimationsManager;
    Engine::Ref<CustomerMover> customerMover;
    // Where a food-and-drink customer carries its drink.
    Engine::Ref<Engine::GameObject> hand;

    void Start() override;

    void SatOnSeat();
    void DoneEating(FoodType foodType);
    void MakeCustomerMoveOut();
    void OnCurrentAnimatioComplete();
};

}  // namespace Game
