#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/save/FoodType.h"
#include "game/kitchen/IMachineManager.h"

namespace Game {

class SaveDatasManager;

// A production machine's manager until the managers land: hired while its
// saved level is above 0; its "Jump" animation raises OnJump at the clip's
// JumpOnButton event.
class MachineManagerStandIn : public Engine::Component, public IMachineManager {
public:
    FoodType foodType = FoodType::Burger;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<Engine::Animator> animator;

    void Awake() override;

    bool IsHired() const override;
    const ManagerDatas* GetManagerDatas() const override;
    void SetJumpAnim() override;
    Engine::Event<>& OnJump() override { return onJump_; }
    Engine::GameObject& managerObject() override { return gameObject(); }
    void ShowManager() override { gameObject().SetActive(true); }

    // The saved manager record of a machine; null when the save has none.
    static ManagerDatas* ManagerRecordOf(SaveDatasManager& save, FoodType type);

private:
    Engine::Event<> onJump_;
};

}  // namespace Game
