/*
 * Plays a seated customer's sitting and eating animations and turns each finished portion into
 * trash at the seat. SatOnSeat starts the idle pose and reports to the seat, PlayFoodEatAnimation
 * sets the pace and then starts the eating state, and DoneEating tells the customer, leaves the
 * trash and returns to the idle pose. Poses go through the customer's mover, whose PlayAnimation
 * also keeps its own walk and stand animations from replacing them. Entry points that need the
 * customer or the animator call TakeParts first, so they do not depend on Start having run.
 */
#include "game/customers/CustomerEatFoodAnimationsManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"
#include "game/customers/AnimationDetector.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimationStrings.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/Seat.h"
#include "game/kitchen/FoodEatingAnimtionsTriggerer.h"

namespace Game {
namespace {

// Relies on the order of the enum: Soda and every value after it count as drinks, so a new food
// belongs before Soda.
bool IsDrink(FoodType type) { return static_cast<int>(type) >= static_cast<int>(FoodType::Soda); }

bool InRange(FoodType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < FoodTypeCount; }

}  // namespace

void CustomerEatFoodAnimationsManager::Start() { TakeParts(); }

// Fills only the references that are still empty: one set beforehand wins, and a part not found
// now is looked for again at the next call.
void CustomerEatFoodAnimationsManager::TakeParts() {
    if (!customer) customer = GetComponent<Customer>();
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!animator) {
        if (auto* detector = GetComponentInChildren<AnimationDetector>(); detector != nullptr) {
            animator = detector->animator ? detector->animator : detector->GetComponent<Engine::Animator>();
        }
    }
}

// Null means either a type out of range or a type without a model, so callers test the result.
Engine::Transform* CustomerEatFoodAnimationsManager::GetPreplacedFoodPosInTable(FoodType foodType) const {
    if (!InRange(foodType)) return nullptr;
    const Engine::Ref<Engine::GameObject>& model = preplacedFoods[static_cast<std::size_t>(foodType)];
    return model ? &model->transform() : nullptr;
}

float CustomerEatFoodAnimationsManager::EatingSeconds() {
    TakeParts();
    float seconds = 0.0f;
    if (SaveDatasManager* save = saveDatasManager.Get()) {
        const UpgradeDatas& data = save->allSaveDatas.customerEatingSpeedData.eatingSpeedUpgradeDatas;
        // Each level takes one step off the base: base 10, step 2 and level 3 give 10 - 6 = 4 s,
        // while level 5 gives 0 and falls into the branch below.
        seconds = static_cast<float>(data.baseValue) - static_cast<float>(data.toIncreaseValue) * static_cast<float>(data.level);
    }
    // The negated test also catches NaN, which a plain `<= 0` would let through to the division in
    // GetEatingAnimSpeed.
    if (!(seconds > 0.0f)) {
        if (!loggedEatingTime_) {
            loggedEatingTime_ = true;
            Engine::Log::Warning("Eating time " + std::to_string(seconds) + " s is not positive; eating takes 0.1 s", name());
        }
        seconds = MinEatingSeconds;
    }
    return seconds;
}

float CustomerEatFoodAnimationsManager::GetEatingAnimSpeed(const std::string& animationClip) {
    TakeParts();
    const float length = animator ? animator->ClipLength(animationClip) : 0.0f;
    // A 3 s clip over an eating time of 6 s gives 0.5. Without an animator the length is 0 and so
    // is the speed; the divisor is positive by EatingSeconds.
    return length / EatingSeconds();
}

void CustomerEatFoodAnimationsManager::PlayFoodEatAnimation(FoodType foodType) {
    if (!InRange(foodType)) return;
    TakeParts();
    if (animator) animator->SetFloat(EatTimeParameter, GetEatingAnimSpeed(animationClips[static_cast<std::size_t>(foodType)]));
    // From the start: a second portion of the same food must play its state again.
    if (customer && customer->customerMover) customer->customerMover->PlayAnimation(CustomerAnimationStrings::EatState(foodType), 0.0f, 0.0f);
}

void CustomerEatFoodAnimationsManager::SatOnSeat() {
    TakeParts();
    if (!customer || !customer->customerMover) return;
    customer->customerMover->PlayAnimation(CustomerAnimationStrings::Sitting_Idle, CrossFadeSeconds);
    if (customer->seat) customer->seat->CustomerSeated();
}

void CustomerEatFoodAnimationsManager::DoneEating(FoodType foodType) {
    TakeParts();
    if (!customer) return;
    if (IsDrink(foodType)) customer->StartConsumingFood();
    customer->DoneEatingFood();
    LeaveBoxTrash(foodType);
    if (customer->customerMover) customer->customerMover->PlayAnimation(CustomerAnimationStrings::Sitting_Idle, CrossFadeSeconds);
}

void CustomerEatFoodAnimationsManager::LeaveBoxTrash(FoodType foodType) {
    EnableOrDisablePreplacedFoods(false);
    Engine::Transform* model = GetPreplacedFoodPosInTable(foodType);
    if (model == nullptr) return;
    Engine::GameObject& trash = world().Instantiate(model->gameObject(), model->position(), model->rotation());
    // The copy is made without a parent, so the model's world scale becomes its local scale: 0.5
    // under a parent scaled by 2 gives 1.
    trash.transform().SetLocalScale(model->lossyScale());
    // The models were all hidden above, so the copy is switched on explicitly.
    trash.SetActive(true);
    if (auto* prop = trash.GetComponent<FoodEatingAnimtionsTriggerer>()) prop->ConvertToTrash();
    if (foodType == FoodType::Chicken && trash.transform().childCount() > 0) trash.transform().GetChild(0).gameObject().SetActive(true);
    if (customer && customer->seat) {
        customer->seat->LeaveTrash(trash);
    } else {
        // No seat can take charge of the trash, so the copy is destroyed instead of staying on the
        // table.
        world().Destroy(trash);
    }
}

void CustomerEatFoodAnimationsManager::EnableOrDisablePreplacedFoods(bool enable) {
    for (const Engine::Ref<Engine::GameObject>& model : preplacedFoods) {
        if (model) model->SetActive(enable);
    }
}

}  // namespace Game
