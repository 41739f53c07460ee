/*
 * Answers for a machine's manager from the save and the animator: the hired state is worked out
 * from the saved record on each call, so a level bought later counts at once. A jump starts with a
 * trigger, and onJump_ is raised later, when the clip reaches its JumpOnButton event.
 */
#include "game/kitchen/MachineManagerStandIn.h"

#include "game/core/SaveDatasManager.h"

namespace Game {

void MachineManagerStandIn::Awake() {
    if (!animator) animator = GetComponent<Engine::Animator>();
    if (Engine::Animator* jump = animator.Get()) {
        Engine::Ref<MachineManagerStandIn> self(this);
        // Handlers of this name are removed first, so registering again cannot raise onJump_ twice
        // for one landing.
        jump->RemoveEventHandlers("JumpOnButton");
        jump->OnEvent("JumpOnButton", [self](const Engine::AnimationEvent&) {
            if (self) self->onJump_.Invoke();
        });
    }
}

// The record names do not follow the food types: Chicken is kept in sodaManagerDatas and Soda in
// cokeManagerDatas.
ManagerDatas* MachineManagerStandIn::ManagerRecordOf(SaveDatasManager& save, FoodType type) {
    Managers& managers = save.allSaveDatas.managers;
    switch (type) {
        case FoodType::Burger: return &managers.burgerManagerDatas;
        case FoodType::Fries: return &managers.friesManagerDatas;
        case FoodType::Chicken: return &managers.sodaManagerDatas;
        case FoodType::Donut: return &managers.donutManagerDatas;
        case FoodType::Pizza: return &managers.pizzaManagerDatas;
        case FoodType::Burrito: return &managers.burritoManagerDatas;
        case FoodType::Tacos: return &managers.tacosManagerDatas;
        case FoodType::Soda: return &managers.cokeManagerDatas;
        case FoodType::Coffee: return &managers.coffeeManagerDatas;
        case FoodType::Milkshake: return &managers.milkshakeManagerDatas;
    }
    return nullptr;
}

const ManagerDatas* MachineManagerStandIn::GetManagerDatas() const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    return save ? ManagerRecordOf(*save, foodType) : nullptr;
}

// A missing save or record reads as not hired.
bool MachineManagerStandIn::IsHired() const {
    const ManagerDatas* record = GetManagerDatas();
    return record && record->currentLevel > 0;
}

void MachineManagerStandIn::SetJumpAnim() {
    if (Engine::Animator* jump = animator.Get()) jump->SetTrigger("Jump");
}

}  // namespace Game
