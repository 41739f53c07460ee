#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITapHandler.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kitchen/IMachineManager.h"
#include "game/kitchen/managers/ManagerTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

// One manager in the scene. A production-machine manager (kinds 0 to 9)
// stands at its machine: hired, it presses the machine through its jump;
// unhired, a tap offers temporary auto-production, whose countdown it runs.
// An area manager (10 to 13) counts as hired while its object is shown.
class ManagerCharacter : public Engine::Component, public IMachineManager, public Engine::ITapHandler {
public:
    static constexpr const char* JumpTrigger = "Jump";
    static constexpr const char* JumpEvent = "JumpOnButton";
    static constexpr float SpawnEffectHeight = 0.5f;

    ManagerTypes managerType = ManagerTypes::BurgerManager;
    bool isHired = false;
    // The machine's index in the production registry.
    std::int32_t rvPopupCharacterIndex = 0;
    Engine::Ref<Engine::GameObject> autoProductionCanvas;
    Engine::Ref<Engine::GameObject> timerCanvas;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Collider> col;
    Engine::Ref<Engine::Animator> anim;

    // Class-wide: the auto-production tutorial shortens it while it runs.
    static inline float AUTO_PRODUCTION_MAX_TIME = 300.0f;
    // Declared for the auto-production tutorial; nothing raises it.
    static inline Engine::Event<std::int32_t> OnTempManagerActiveFTUE;
    // One-shot tutorial hook run on the next accepted tap.
    std::function<void()> OnManagerCliked;


    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsProductionMachineManager() const;
    // The save record kept since the hire; the kind's record before that.
    const ManagerDatas* GetManagerDatas() const override;
    bool IsHired() const override;
    float CurrentMultiplier() override;
    void SetJumpAnim() override;
    Engine::Event<>& OnJump() override { return onJump_; }
    Engine::GameObject& managerObject() override { return gameObject(); }
    void ShowManager() override { ActivateThisManagerForRV(); }

    void Hire();
    // Production-machine managers only: the tap area and the invitation bubble.
    void EnableInteractable(bool enable);
    void ActivateThisManagerForRV();
    void JumpOnButton();
    void StartDoingWorkForAutoProduction(std::int32_t index);
    void OnTap() override;

    // "{0:00}:{1:00}": whole minutes and whole seconds, rounded down.
    static std::string FormatTime(float seconds);

    bool countdownRunning() const { return countdown_.IsRunning(); }
    float remainingTime() const { return remaining_; }

private:
    ManagerDatas* Record() const;
    void PlaySpawnEffect();
    Engine::Routine StartTimer();
    void ShowCountdown();
    void EndCountdown();

    Engine::Event<> onJump_;
    Engine::Subscription autoProductionStart_;
    Engine::RoutineHandle countdown_;
    float remaining_ = 0.0f;
    bool recordKept_ = false;
    bool loggedMultiplier_ = false;
};

}  // namespace Game
