#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

// The tutorial manager, one per scene. Other areas read only its flags here;
// the tutorials themselves fill it in.
class FTUEManager : public Engine::Component {
public:
    static inline FTUEManager* ftueManager = nullptr;
    static FTUEManager* Instance() { return ftueManager; }

    // Tutorial flags in the preference store: 1 = done, 0 or absent before.
    static constexpr const char* OnBoardFTUEDone = "OnBoardFTUEDone";
    static constexpr const char* MissionFTUEDone = "MissionFTUEDone";
    static constexpr const char* AllFTUEDone = "AllFTUEDone";
    static constexpr const char* SuppliesFTUEFinished = "SuppliesFTUEFinished";
    static constexpr const char* MechanicRepairFTUETriggeredOnBurgerMachine =
        "MechanicRepairFTUETriggeredOnBurgerMachine";
    static constexpr const char* DroneDeliveryFTUEFinished = "DroneDeliveryFTUEFinished";
    static constexpr const char* SleepingWorkerFTUE = "SleepingWorkerFTUE";
    static constexpr const char* VIPCustomersFTUEFinished = "VIPCustomersFTUEFinished";
    static constexpr const char* MechanicFTUEFinished = "MechanicFTUEFinished";

    // The onboarding tutorial runs. Read from "OnBoardFTUEDone" when the
    // manager wakes, so every Start of the scene already sees it.
    bool inFTUE = false;
    // A tutorial step holds the screen.
    bool ftueIsBeingShown = false;
    // The tutorial hand pointer.
    Engine::Ref<Engine::GameObject> handAnimTarget;

    void Awake() override;
    void OnDestroy() override;

    // True while the onboarding runs or a step is on screen; false without a manager.
    static bool InFTUE() { return ftueManager && ftueManager->inFTUE; }
    static bool StepShown() { return ftueManager && ftueManager->ftueIsBeingShown; }
};

}  // namespace Game
