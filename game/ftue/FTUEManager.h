#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Vector2.h"
#include "engine/time/Routine.h"
#include "game/ftue/FtueTriggerPointByMission.h"
#include "game/ftue/IFTUE.h"
#include "game/ftue/TutorialKeys.h"
#include "game/missions/MachineUnlockByCustomerCount.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Collider;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Game {

class CanvasGroupDoFader;
class Customer;
class HandAnimTarget;
class MissionHUD;
class UIHighlightMask;

// The scene's tutorial sequencer: it sorts the steps into fixed positions,
// runs the onboarding or re-applies what finished tutorials unlocked, chains
// the missions, supplies and mechanic tutorials, starts the feature tutorials
// on their triggers and holds a tutorial back while another is on screen.
class FTUEManager : public Engine::Component {
public:
    static inline FTUEManager* ftueManager = nullptr;
    static FTUEManager* Instance() { return ftueManager; }

    // The keys whose names no operation takes, as the areas have always read them.
    static constexpr const char* OnBoardFTUEDone = TutorialKeys::OnBoardFTUEDone;
    static constexpr const char* MissionFTUEDone = TutorialKeys::MissionFTUEDone;
    static constexpr const char* AllFTUEDone = TutorialKeys::AllFTUEDone;
    static constexpr const char* CanStartRV = TutorialKeys::CanStartRV;
    static constexpr const char* MechanicFTUEFinished = TutorialKeys::MechanicFTUEFinished;
    static constexpr const char* MechanicRepairFTUETriggeredOnBurgerMachine =
        TutorialKeys::MechanicRepairFTUETriggeredOnBurgerMachine;
    static constexpr const char* SleepingWorkerFTUE = TutorialKeys::SleepingWorkerFTUE;
    static constexpr const char* AutoProductionFinished = TutorialKeys::AutoProductionFinished;

    // Fixed positions of the sorted list.
    enum Position : int {
        Onboarding = 0,
        ProductionAndPacking = 1,
        Missions = 2,
        Supplies = 3,
        Mechanic = 4,
        Marketing = 5,
        DriveThru = 6,
        DroneDelivery = 7,
        Managers = 8,
        VipCustomers = 9,
        Research = 10,
        PositionCount = 11,
    };

    static constexpr float StartWait = 0.2f;
    static constexpr float MissionCallWait = 0.5f;
    static constexpr float MissionStartWait = 1.5f;
    static constexpr float LineUpLookEvery = 2.0f;
    static constexpr float LineUpStartAfter = 5.0f;
    static constexpr double OnboardingCashReward = 200.0;
    static constexpr std::int64_t OnboardingGemsReward = 5;
    static constexpr float MechanicTutorialReliability = 10.0f;

    // The onboarding runs. Read from "OnBoardFTUEDone" when the manager wakes,
    // so every Start of the scene already sees it.
    bool inFTUE = false;
    // A tutorial step holds the screen; each step sets and clears it.
    bool ftueIsBeingShown = false;
    // The missions tutorial runs; set and cleared by that step.
    bool missionFTUEIsBeingShown = false;

    // Filled by the steps at their start, then replaced by the sorted list.
    std::vector<Engine::Ref<IFTUE>> ftues;

    Engine::Ref<CanvasGroupDoFader> highlightMaskPanel;
    Engine::Ref<UIHighlightMask> uiHighlightMask;
    Engine::Ref<HandAnimTarget> handAnimTarget;
    Engine::Ref<Engine::GameObject> handAnimTutorial;
    Engine::Vector2 handOffsetForHudButton;
    Engine::Vector2 handOffsetForUpgradeButton;
    Engine::Vector2 handOffsetForCloseButton;
    std::vector<Engine::Ref<Engine::GameObject>> objectsToEnableAfterFTUE;
    std::vector<Engine::Ref<Engine::Collider>> colliderEnableAfterFTUE;
    Engine::Ref<CanvasGroupDoFader> basicControlscanvasGroupDoFader;
    Engine::Ref<Engine::GameObject> missionHUD;
    Engine::Ref<MissionHUD> missionHUDScr;
    Engine::Ref<Engine::GameObject> researchAreaTable;
    Engine::Ref<Engine::GameObject> marketingTable;
    Engine::Ref<Engine::GameObject> introTimeline;

    std::vector<FtueTriggerPointByMission> ftueTriggerPointByMissions;
    // Entry i: the kiosk orders at which production machine i + 1 may be
    // unlocked, and the event that starts its unlock tutorial.
    using MachineUnlockTrigger = MachineUnlockByCustomerCount;
    std::vector<MachineUnlockTrigger> machineUnlockftueTriggerByCustomers;
    std::int32_t currentMachineUnlockFTUEIndex = 0;

    // The customer held by the machine-unlock tutorial; empty when none.
    static inline Engine::Ref<Customer> customer;

    // Run at the end of every `EndOnboardingFTUE`: what waits for the
    // onboarding (the shop button) comes out.
    Engine::SceneEvent<> OnOnboardingEnded;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A step joins the list at its start; the sequencer sorts it 0.2 s in.
    void RegisterFTUE(IFTUE& step);
    void RearrangeFTUEList();
    // The step at a position of the sorted list, or null.
    IFTUE* At(int position) const;

    void ExecuteFTUE();
    // The end of the onboarding, which also re-applies what finished tutorials
    // unlocked; every later tutorial's end runs it again.
    void EndOnboardingFTUE();

    void MissionFTUEFinished();
    void SuppliesFTUEFinished();
    void RepairFTUEFinished();
    void MarketingFTUEFinished();
    void DriveThruFTUEFinished();
    void DroneDeliveryFTUEFinished();
    void ResearchFTUEFinished();
    void ManagersFTUEFinished();
    void VIPCustomersFTUEFinished();

    void TriggerMarketingFTUE();
    void TriggerDriveThruFTUE();
    void TriggerDroneDeliveryFTUE();
    void TriggerManagersFTUE();
    void TriggerVIPFTUE();
    void TriggerResearchFTUE();

    // Waits until no tutorial is on screen, then 5 s more, then runs `ftue`;
    // the caller runs it on its own object.
    Engine::Routine LineUpFTUEForLater(std::function<void()> ftue);

    // Fires every trigger point the kiosk's order count has reached.
    void CheckForFTUETrigger();
    bool CheckForMachineUnlockTargetCustomer();
    void TriggerMachineUnlockFTUE(Customer& newFTUECustomer);
    // Called by the bound machine-unlock tutorial while its event runs: it
    // keeps the held customer, and only then is the trigger logged. Without
    // it the customer orders at once.
    void TakeHeldCustomer();

    // Trigger-point operations: the first forced sleep (the sleeping-worker
    // tutorial comes with it) and the automatic-production tutorial's
    // request, each at most once per launch while its key is 0.
    void ForceSleepForTutorial();
    void RequestAutoProductionFTUE();

    void BasicControlsFinished();
    void TriggerPanEvent();
    void StartMechFTUE();
    void MakeAllFTUEFinished();
    void JumpToNextTutorial();
    void DisableFTUEObjects() {}

    void ShowHandTapInUI(Engine::RectTransform& target, bool flipped, Engine::Vector2 offset);
    void ShowHandTapInWorld(Engine::Transform& target, bool flipped, Engine::Vector2 offset);
    void OpenOrClosePanelHighlightPanel(bool open);
    void ShowHighlightMaskPanel(Engine::RectTransform& target);

    // A scene-bound operation by its name ("TriggerMarketingFTUE"), or null.
    using Operation = void (FTUEManager::*)();
    static Operation OperationByName(std::string_view name);

    // A tutorial key read as done (1) or not (0); a damaged value is reported
    // once and read as done.
    bool KeyDone(const char* key);

    // True while the onboarding runs or a step is on screen; false without a manager.
    static bool InFTUE() { return ftueManager && ftueManager->inFTUE; }
    static bool StepShown() { return ftueManager && ftueManager->ftueIsBeingShown; }

private:
    Engine::Routine StartSequence();
    Engine::Routine ShowMissionFTUE();
    Engine::Routine StartMissionFTUE();
    // The supplies and mechanic routines: a frame later they arm their
    // position, or line it up while a tutorial is on screen.
    Engine::Routine ShowArmedFTUE(int position, const char* calledLog, const char* startedLog);
    // Waits while a tutorial is on screen, then 5 s more; again when one
    // started meanwhile.
    Engine::Routine WaitForScreenFree();

    // A position the sequencer may start: present and built (logged once when not).
    bool Playable(int position);
    void ExecuteAt(int position);
    // The trigger guard: key 0 and the position not yet triggered; marks it.
    bool Arm(const char* key, int position);
    void StartOrLineUp(std::function<void()> start, const char* lineUpLog = nullptr);
    // After its Execute: the step at a position kept its start.
    bool StillTriggered(int position) const;
    void SetKey(const char* key);
    void ShowHud(std::string_view button);
    void PayOnboardingReward();
    // A part of the game not in this scene or not built: one line, once.
    void Skip(const std::string& what);

    bool heldCustomerTaken_ = false;
    // The machine-unlock entry whose condition was logged last; -1 after a check that found none.
    std::int32_t loggedMachineCondition_ = -1;
    bool sleepForced_ = false;
    bool autoProductionRequested_ = false;
    std::set<std::string> skipped_;
    std::set<int> unplayableLogged_;
    std::set<std::string> damagedKeysLogged_;
};

}  // namespace Game
