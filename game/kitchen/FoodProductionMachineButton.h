#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ITapHandler.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Game {

class FoodProductionMachine;

// The big push button beside a machine: green when the machine can produce,
// red when it cannot. A press on a food machine starts a batch through the
// button's own "Press" animation; on a drink machine it dispenses the drink.
// A hired manager (or a temporary automatic production) presses it through
// the manager's jump while the machine's food is in demand.
class FoodProductionMachineButton : public Engine::Component, public Engine::ITapHandler {
public:
    static constexpr float FoodPressDepth = -0.75f;
    static constexpr float FoodPressSeconds = 0.4f;
    static constexpr float DrinkPressDepth = -0.8f;
    static constexpr float DrinkPressSeconds = 0.5f;
    static constexpr float FoodRiseHeight = 0.4f;
    static constexpr float DrinkRiseHeight = 0.0f;
    static constexpr int UpgradeClip = 2;

    Engine::Ref<FoodProductionMachine> foodProductionMachine;
    Engine::Ref<Engine::Transform> buttonPivot;
    Engine::Ref<Engine::GameObject> greenButton;
    Engine::Ref<Engine::GameObject> redButton;
    bool canInteract = true;
    std::function<void()> AfterPressingProduceFoodButtonFTUE;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::GameObject> foodIconOnbutton;
    Engine::Ref<Engine::Animator> anim;
    bool autoProductionTemporary = false;
    Engine::Ref<Engine::ParticleSystem> fireEffect;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTap() override;

    void ButtonTapped();
    // The "Press" clip's event.
    void ProduceFood();
    void ShowTimer();
    void EnableButton(bool state);
    void ProductionFinished();
    void ToggleButton();
    void MakeButtonAutomatic(bool state) { autoProductionTemporary = state; }
    void PlayFire();
    void SetupButtonPosition() {}

    Engine::Vector3 buttonStartPos() const { return buttonStartPos_; }

private:
    void ButtonPressed();
    void DrinkMachineButtonPressed();
    void ShowFaces(bool green);
    Engine::Routine FoodCountdown(float seconds);
    Engine::Routine DrinkCountdown(float seconds);

    void PlayUpgradeClip();
    void StopHandOnFoodMachine();
    void StopHandOnDrinkMachine();

    Engine::Vector3 buttonStartPos_;
    Engine::Subscription onJump_;
};

}  // namespace Game
