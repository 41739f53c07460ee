#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"

namespace Game {

class CharactersIdleAnimationManager;
class CharacterSleepManager;
class FoodProductionManager;
class SaveDatasManager;

// The mechanic: walks from his waiting spot to the machine under repair,
// works there while the repair runs and walks back, where he may fall asleep.
class MechanicMover : public Engine::Component {
public:
    static constexpr float ArriveDistance = 0.5f;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr const char* RepairingParameter = "Repairing";
    static constexpr const char* MoveThresholdParameter = "MoveThreshold";

    Engine::Ref<Engine::NavAgent> agent;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> waitingPos;
    Engine::Ref<Engine::Transform> destination;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<FoodProductionManager> foodProductionManager;
    bool repairing = false;
    Engine::Ref<CharacterSleepManager> characterSleepManager;
    Engine::Ref<CharactersIdleAnimationManager> charactersIdleAnimationManager;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Resuming after a restart: at the machine at once, already working.
    void StartFromMachine();
    void GoToMachineToFixIt();
    void FinishRepairing();

private:
    void RefreshReferences();
    // The repair spot of the machine the save says is under repair.
    Engine::Transform* RepairSpot();
    void KeepAwake();
    void SetRepairingAnimation(bool value);

    bool canCheckIfReachedRepairPos = false;
};

}  // namespace Game
