#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/save/FoodType.h"

#include <array>
#include <cstdint>
#include <string>

namespace Game {

class Customer;
class SaveDatasManager;

// The customer's table: a pre-placed portion per food type, the eating
// animation of each at the eating-speed upgrade's pace, and the trash each
// eaten portion leaves at the seat.
class CustomerEatFoodAnimationsManager : public Engine::Component {
public:
    static constexpr const char* EatTimeParameter = "EatTime";
    static constexpr float CrossFadeSeconds = 0.15f;
    // An eating time at or below 0 would stall or reverse the clip.
    static constexpr float MinEatingSeconds = 0.1f;

    Engine::Ref<Engine::Animator> animator;
    std::array<Engine::Ref<Engine::GameObject>, FoodTypeCount> preplacedFoods;
    Engine::Ref<Customer> customer;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    // The eating clips by food type: their state names in the animator.
    std::array<std::string, FoodTypeCount> animationClips;
    Engine::Ref<Engine::GameObject> hand;

    void Start() override;

    Engine::Transform* GetPreplacedFoodPosInTable(FoodType foodType) const;
    void PlayFoodEatAnimation(FoodType foodType);
    // The clip's length over the eating time of the upgrade's level.
    float GetEatingAnimSpeed(const std::string& animationClip);
    // The eating time of the upgrade's level, at least MinEatingSeconds.
    float EatingSeconds();
    void SatOnSeat();
    void DoneEating(FoodType foodType);
    void LeaveBoxTrash(FoodType foodType);
    void EnableOrDisablePreplacedFoods(bool enable);

private:
    void TakeParts();
    bool loggedEatingTime_ = false;
};

}  // namespace Game
