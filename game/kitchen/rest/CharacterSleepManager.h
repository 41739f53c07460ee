#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/ITapHandler.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <functional>

namespace Game {

class SaveDatasManager;
class SleepingCharacterManager;

// The sleep side of a kitchen worker. The worker's own code sets `canSleep`
// while it waits and calls WakeUp whenever it acts. After its downtime idle
// it asks the scene's sleeping-worker manager whether it may fall asleep;
// without one it never does (only ForceSleep puts it to sleep then).
class CharacterSleepManager : public Engine::Component, public Engine::ITapHandler {
public:
    enum class WorkerType : std::int32_t {
        productionWorker = 0,
        cleanerWorker = 1,
        mechanic = 2,
        diningPackingWorker = 3,
        driveThruPackingWorker = 4,
        dronePackingWorker = 5,
    };

    static constexpr const char* SleepingParameter = "Sleeping";

    WorkerType workerType = WorkerType::productionWorker;
    // Played while asleep; its first child object is shown only then.
    Engine::Ref<Engine::ParticleSystem> sleepingEffect;
    float currentTime = 0.0f;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    bool sleeping = false;
    bool canSleep = true;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<SleepingCharacterManager> sleepingCharacterManager;
    // Run once at the next wake-up by the player.
    std::function<void()> OnWakeUpFTUE;
    Engine::Ref<Engine::Button> sleepButton;

    CharacterSleepManager() = default;
    CharacterSleepManager(const CharacterSleepManager& other) = default;

    void Start() override;
    void Update() override;
    void OnTap() override;

    // Idle seconds before the worker may fall asleep: inc x level + base of
    // its kind's downtime upgrade; 0 without a save.
    float GetDownTime() const;
    void WakeUp();
    void WakeUpButtonClicked();
    // Asleep at once, without asking.
    void ForceSleep();

private:
    void ShowSleeping(bool asleep);
    void FallAsleep();
    SleepingCharacterManager* Manager();
    void RefreshButton();
};

}  // namespace Game
