#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/time/DelayedCalls.h"

#include <string>
#include <vector>

namespace Game {

class Seat;

// A seat's trigger volume beside the dining carousel: takes the seated
// customer's items off the carousel as they pass, one matching tag per item.
class CustomerFoodGrabCollider : public Engine::Component, public Engine::ITriggerHandler {
public:
    static constexpr float ReenableSeconds = 3.0f;

    std::vector<std::string> foodTagsToDetect;
    Engine::Ref<Seat> seat;
    Engine::Ref<Engine::Collider> thisCollider;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    void EnableCollider();
    // Switches the volume off and forgets the pending switch-on: nothing is
    // taken once the customer has started to leave.
    void Disarm();

private:
    void TakeCollider();
    Engine::InvokeHandle reenable_;
};

}  // namespace Game
