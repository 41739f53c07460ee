/*
 * Drives one served dish through eating and clearing. TriggerFoodAnimation opens the lid if there
 * is one, and EatingStep then hides the food and starts the customer's animation. ConvertToTrash
 * turns the lid back and hides the food.
 */
#include "game/kitchen/FoodEatingAnimtionsTriggerer.h"

#include "engine/tween/Tweens.h"
#include "game/customers/CustomerEatFoodAnimationsManager.h"
#include "game/kitchen/FoodMeshChangerAccrodingToItsLevel.h"
#include "game/kitchen/FoodProductionManager.h"

namespace Game {

void FoodEatingAnimtionsTriggerer::Start() { Registry(); }

FoodProductionManager* FoodEatingAnimtionsTriggerer::Registry() {
    // Looked up again while the Ref is empty, so a registry that appears after Start is still
    // found.
    if (!foodProductionManager) foodProductionManager = FoodProductionManager::Instance();
    return foodProductionManager.Get();
}

void FoodEatingAnimtionsTriggerer::TriggerFoodAnimation() {
    if (!lid) {
        EatingStep();
        return;
    }
    // The closed lid has identity rotation, as in ConvertToTrash. Without lidOpenPos the lid is
    // turned to that pose, and eating still waits for the tween.
    const Engine::Quaternion open = lidOpenPos ? lidOpenPos->localRotation() : Engine::Quaternion::identity();
    Engine::Ref<FoodEatingAnimtionsTriggerer> self(*this);
    Engine::Tweens::DOLocalRotateQuaternion(*lid, open, LidSeconds).OnComplete([self] {
        if (self) self->EatingStep();
    });
}

void FoodEatingAnimtionsTriggerer::EatingStep() {
    if (food) food->SetActive(false);
    if (customerEatFoodAnimations) customerEatFoodAnimations->PlayFoodEatAnimation(foodType);
}

void FoodEatingAnimtionsTriggerer::ConvertToTrash() {
    if (lid) Engine::Tweens::DOLocalRotateQuaternion(*lid, Engine::Quaternion::identity(), LidSeconds);
    if (food) food->SetActive(false);
}

void FoodEatingAnimtionsTriggerer::ChangeMeshesAccordingToFoodLevel() {
    FoodProductionManager* registry = Registry();
    if (registry == nullptr) return;
    const std::int32_t level = registry->GetCurrentFoodLevelWithFoodType(foodType);
    for (const Engine::Ref<FoodMeshChangerAccrodingToItsLevel>& model : foodMeshChangerAccrodingToItsLevels) {
        if (model) model->ChangeFoodMeshWithGivenLevel(level);
    }
}

}  // namespace Game
