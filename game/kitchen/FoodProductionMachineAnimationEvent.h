#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Game {

class FoodProductionMachine;

// The relay on a machine's level model: its clips call FinishedProduction
// (an item or drink is done) and ReadyToDispence (a drink is ready), and the
// length of its production clip scales the production speed.
class FoodProductionMachineAnimationEvent : public Engine::Component {
public:
    Engine::Ref<FoodProductionMachine> foodProductionMachine;
    float productionProgress = 0.0f;
    // The production clip's name on this model's animator.
    std::string animationClip = "Produce";

    FoodProductionMachineAnimationEvent() = default;
    FoodProductionMachineAnimationEvent(const FoodProductionMachineAnimationEvent&) = default;

    void Awake() override;

    void FinishedProduction();
    void ReadyToDispence();
    // The production clip's length in seconds; 0 without an animator or clip.
    float ClipLength() const;
};

}  // namespace Game
