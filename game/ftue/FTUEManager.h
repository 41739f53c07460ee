#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class Customer;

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
    static constexpr const char* MarketingFTUEFinished = "MarketingFTUEFinished";
    static constexpr const char* ResearchFTUEFinished = "ResearchFTUEFinished";
    static constexpr const char* ManagersFTUEFinished = "ManagersFTUEFinished";

    // The onboarding tutorial runs. Read from "OnBoardFTUEDone" when the
    // manager wakes, so every Start of the scene already sees it.
    bool inFTUE = false;
    // A tutorial step holds the screen.
    bool ftueIsBeingShown = false;
    // The tutorial hand pointer.
    Engine::Ref<Engine::GameObject> handAnimTarget;

    // Entry i: the kiosk orders at which production machine i + 1 may be
    // unlocked, and the event that starts its unlock tutorial.
    struct MachineUnlockTrigger {
        std::int32_t targetCustomerCount = 0;
        Engine::SceneEvent<> triggerEvent;
    };
    std::vector<MachineUnlockTrigger> machineUnlockftueTriggerByCustomers;

    // The customer held by the machine-unlock tutorial; empty when none.
    static inline Engine::Ref<Customer> customer;

    // What the onboarding leaves behind, reached through the areas that own
    // it; the scene wires each one. An empty entry is reported and skipped.
    struct OnboardingAreas {
        std::function<void()> unlockNextSeat;
        std::function<void()> hireDiningPackingWorker;
        std::function<void()> spawnSupplyInStart;
        std::function<void()> hireCleaner;
        std::function<void()> enableHiredCleaners;
    };
    OnboardingAreas onboardingAreas;
    // Run at the end of every `EndOnboardingFTUE`: what waits for the
    // onboarding (the shop button) comes out.
    Engine::SceneEvent<> OnOnboardingEnded;

    static constexpr double OnboardingCashReward = 200.0;
    static constexpr std::int64_t OnboardingGemsReward = 5;
    static constexpr std::int32_t StartingParkingSlots = 3;

    void Awake() override;
    void OnDestroy() override;

    // Until the onboarding tutorial itself comes: at the end of the scene's
    // registration step, a first start applies what the onboarding leaves
    // (first machine, kiosk, two seats, two packers, the packaging room, one
    // cleaner) and ends it; a later start only builds the packaging room and
    // ends it at once.
    void RunOnboardingStandIn();
    // "OnBoardFTUEDone" 1 with its reward on the first end; the hired
    // cleaners come out on every end, and the HUD buttons of finished
    // tutorials show.
    void EndOnboardingFTUE();
    // What the later tutorials do at the onboarding's end, until they come:
    // the missions tutorial's start of the chain (without its reset, so a
    // returning player keeps the saved rows).
    void TutorialOutcomeStandIn();

    // The machine-unlock and mission triggers come with the tutorials: until
    // then no customer target is met and no trigger fires.
    bool CheckForMachineUnlockTargetCustomer() const { return false; }
    void CheckForFTUETrigger() {}
    // The conveyor's fill detector asks for the drone tutorial; until it comes
    // the request is only marked, once, while "DroneDeliveryFTUEFinished" is 0.
    bool droneDeliveryFTUETriggered = false;
    void TriggerDroneDeliveryFTUE();

    // True while the onboarding runs or a step is on screen; false without a manager.
    static bool InFTUE() { return ftueManager && ftueManager->inFTUE; }
    static bool StepShown() { return ftueManager && ftueManager->ftueIsBeingShown; }

private:
    void Call(const std::function<void()>& area, const char* what);
    // Until the later tutorials come: "AllFTUEDone" once the onboarding is done.
    void MarkLaterTutorialsDone();
    bool rewardOnEnd_ = false;
};

}  // namespace Game
