/*
 * Runs the chain of tutorials. After a short wait it sorts the registered steps by index, then
 * plays the onboarding or, for a returning player, goes straight to EndOnboardingFTUE. That method
 * is the hub: it opens HUD buttons and scene objects according to the stored keys and arms the
 * next tutorial. Most finishing methods call it again, so its steps must bear repetition. Feature
 * tutorials pass through Arm, which marks a step, and then start at once or wait until
 * ftueIsBeingShown clears. Keys in the prefs carry progress between launches; marks on the steps
 * prevent a second start.
 */
#include "game/ftue/FTUEManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Prefs.h"
#include "engine/time/RoutineWaits.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/core/save/FoodType.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerMover.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/HandAnimTarget.h"
#include "game/ftue/NarratorChatBox.h"
#include "game/ftue/UIHighlightMask.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/packaging/StorageRoomManager.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/missions/MissionHUD.h"
#include "game/missions/MissionsManager.h"
#include "game/upgrades/rv/RvManager.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Game {
namespace {

struct NamedOperation {
    std::string_view name;
    FTUEManager::Operation operation;
};

// OperationByName matches these strings exactly, including case. Renaming an entry makes lookups
// with the old name return null, and a method without an entry cannot be found by name.
constexpr NamedOperation TutorialOperations[] = {
    {"TriggerMarketingFTUE", &FTUEManager::TriggerMarketingFTUE},
    {"TriggerDriveThruFTUE", &FTUEManager::TriggerDriveThruFTUE},
    {"TriggerDroneDeliveryFTUE", &FTUEManager::TriggerDroneDeliveryFTUE},
    {"TriggerManagersFTUE", &FTUEManager::TriggerManagersFTUE},
    {"TriggerVIPFTUE", &FTUEManager::TriggerVIPFTUE},
    {"TriggerResearchFTUE", &FTUEManager::TriggerResearchFTUE},
    {"ManagersFTUEFinished", &FTUEManager::ManagersFTUEFinished},
    {"BasicControlsFinished", &FTUEManager::BasicControlsFinished},
    {"TriggerPanEvent", &FTUEManager::TriggerPanEvent},
    {"StartMechFTUE", &FTUEManager::StartMechFTUE},
    {"MakeAllFTUEFinished", &FTUEManager::MakeAllFTUEFinished},
    {"JumpToNextTutorial", &FTUEManager::JumpToNextTutorial},
    {"DisableFTUEObjects", &FTUEManager::DisableFTUEObjects},
    {"ForceSleepForTutorial", &FTUEManager::ForceSleepForTutorial},
    {"RequestAutoProductionFTUE", &FTUEManager::RequestAutoProductionFTUE},
};

}  // namespace

// The first manager to wake keeps the role. Any nonzero stored value counts as onboarded, which
// agrees with how KeyDone reads a damaged one.
void FTUEManager::Awake() {
    if (!ftueManager) ftueManager = this;
    inFTUE = world().prefs().GetInt(OnBoardFTUEDone, 0) == 0;
}

void FTUEManager::Start() {
    // A duplicate manager must not run the sequence, or the tutorials would start twice.
    if (ftueManager == this) StartRoutine(StartSequence());
}

void FTUEManager::OnDestroy() {
    if (ftueManager == this) {
        ftueManager = nullptr;
        customer = nullptr;
    }
}

// Gives null for an unknown name, so the result has to be tested before it is called through.
FTUEManager::Operation FTUEManager::OperationByName(std::string_view name) {
    for (const NamedOperation& entry : TutorialOperations)
        if (entry.name == name) return entry.operation;
    return nullptr;
}

// A missing key reads as 0, not done. Anything but 0 or 1 counts as done: a stored 7 gives true
// and one warning per key, so a damaged value does not replay a tutorial or pay its reward again.
bool FTUEManager::KeyDone(const char* key) {
    const int value = world().prefs().GetInt(key, 0);
    if (value == 0 || value == 1) return value == 1;
    if (damagedKeysLogged_.insert(key).second)
        Engine::Log::Warning(std::string("Tutorial key \"") + key + "\" holds " + std::to_string(value) +
                                 ", not 0 or 1; read as done",
                             name());
    return true;
}

void FTUEManager::SetKey(const char* key) { world().prefs().SetInt(key, 1); }

// Notes an absent part of the scene once per text. The hub runs many times, and without the set it
// would repeat the same lines on each pass.
void FTUEManager::Skip(const std::string& what) {
    if (skipped_.insert(what).second) Engine::Log::Info("Tutorials: not in this scene, left out: " + what, name());
}

void FTUEManager::ShowHud(std::string_view button) {
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->EnableGivenHUDButton(button);
    else Skip("the HUD");
}

// ---- the list ----

void FTUEManager::RegisterFTUE(IFTUE& step) { ftues.emplace_back(step); }

// Orders the list so that a step's place equals its index, which At relies on for its direct
// lookup. Steps registered as 2, 0, 1 come out as 0, 1, 2. Null entries are dropped, and so is an
// index that is negative or not below the number of registered entries. Steps sharing an index
// stay next to each other in the order they registered.
void FTUEManager::RearrangeFTUEList() {
    Engine::Log::Info("Rearranging FTUE List", name());
    std::vector<Engine::Ref<IFTUE>> sorted;
    const int count = static_cast<int>(ftues.size());
    for (int i = 0; i < count; ++i)
        for (const Engine::Ref<IFTUE>& step : ftues)
            if (step && step->GetFTUEIndex() == i) sorted.push_back(step);
    ftues = std::move(sorted);
    for (const Engine::Ref<IFTUE>& step : ftues)
        if (step) Engine::Log::Info("FTUE Index = " + std::to_string(step->GetFTUEIndex()), name());
}

// Null when the position lies outside the list. Otherwise the entry at that place is taken if its
// index agrees, then a search by index is tried. If both fail, the entry at that place is returned
// whatever its index, and it may be null, so callers test the result.
IFTUE* FTUEManager::At(int position) const {
    if (position < 0 || position >= static_cast<int>(ftues.size())) return nullptr;
    IFTUE* step = ftues[static_cast<std::size_t>(position)].Get();
    if (step != nullptr && step->GetFTUEIndex() == position) return step;
    // An end run before the sort (the list still in start order): the step that sorts there.
    for (const Engine::Ref<IFTUE>& other : ftues)
        if (other && other->GetFTUEIndex() == position) return other.Get();
    return step;
}

// True only for a step that exists and reports itself playable. The log line appears once per
// position, since the hub asks again on each pass.
bool FTUEManager::Playable(int position) {
    const IFTUE* step = At(position);
    if (step != nullptr && step->Playable()) return true;
    if (unplayableLogged_.insert(position).second)
        Engine::Log::Info("Tutorial position " + std::to_string(position) +
                              (step == nullptr ? " is missing from the list" : " holds no built tutorial") +
                              "; nothing started",
                          name());
    return false;
}

// Does not ask the step whether it is playable; callers that care check first. For a missing step,
// Playable is called only for its log line.
void FTUEManager::ExecuteAt(int position) {
    if (IFTUE* step = At(position)) step->Execute();
    else Playable(position);
}

// ---- start ----

Engine::Routine FTUEManager::StartSequence() {
    Engine::Log::Info("Registered FTUE steps: " + std::to_string(ftues.size()), name());
    const bool firstPlay = world().prefs().GetInt(OnBoardFTUEDone, 0) == 0;
    inFTUE = firstPlay;
    // A returning player never sees the intro, so its object goes before the wait rather than
    // after it.
    if (!firstPlay && introTimeline) world().Destroy(*introTimeline);
    // Steps that register during this wait are still included in the sort that follows.
    co_await Engine::Seconds(StartWait);
    RearrangeFTUEList();
    if (firstPlay) ExecuteFTUE();
    else EndOnboardingFTUE();
    // Read after the branch above. With the missions tutorial already finished, the customer count
    // may have passed trigger points, so they are checked now instead of at the next order.
    if (KeyDone(MissionFTUEDone)) CheckForFTUETrigger();
}

void FTUEManager::ExecuteFTUE() {
    if (introTimeline) {
        introTimeline->SetActive(false);
        world().Destroy(*introTimeline);
    }
    ExecuteAt(Onboarding);
}

// Pays once, guarded by the onboarding key that EndOnboardingFTUE tests before calling. Without a
// save state nothing is written, so the key stays unset and a later pass tries again.
void FTUEManager::PayOnboardingReward() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (save == nullptr) {
        Engine::Log::Error("Onboarding: no save state; its reward waits for a scene with one", name());
        return;
    }
    GameAnalyticsController::NewDesignEvent(world(), "ftue:p1:ftue_continue");
    // The wallet may not have started; its balance is the save state's.
    EconomyDatas& wallet = save->allSaveDatas.economyDatas;
    wallet.cash += OnboardingCashReward;
    // Compares before adding because signed overflow is undefined. If the sum would not fit, the
    // gems stay as they are while the cash and the key are still stored.
    if (wallet.gems <= std::numeric_limits<std::int64_t>::max() - OnboardingGemsReward) wallet.gems += OnboardingGemsReward;
    // The flag and the state go in one save: never the reward twice, nor a
    // finished onboarding without what it unlocked.
    SetKey(OnBoardFTUEDone);
    save->SaveData();
}

// ---- the end of the onboarding ----

void FTUEManager::EndOnboardingFTUE() {
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->OpenOrClosePanel(false, false, false, false);
    // The player takes the camera over: pan, zoom and the level's bounds.
    if (CameraMover* camera = CameraMover::Instance()) {
        camera->canMove = true;
        camera->canClamp = true;
    }
    if (CleanerWorkersManager* cleaners = CleanerWorkersManager::Instance()) cleaners->EnableHiredCleaners();
    else Skip("the cleaners");
    GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance();
    if (registry != nullptr) {
        registry->FadeInOnScreenButtons();
        registry->EnableOrDisableActiveHUDButtonsInteractable(true);
    }
    if (!KeyDone(OnBoardFTUEDone)) PayOnboardingReward();
    inFTUE = false;

    // Read again after the payment: still false if there was no save state, and then neither the
    // missions tutorial nor the HUD buttons below are released.
    const bool onboarded = KeyDone(OnBoardFTUEDone);
    if (KeyDone(MissionFTUEDone)) {
        MissionHUD::updateHud.Invoke();
        Skip("the floor's plus icons");
        for (const auto& object : objectsToEnableAfterFTUE)
            if (object) object->SetActive(true);
        for (const auto& collider : colliderEnableAfterFTUE)
            if (collider) collider->SetEnabled(true);
        // Set on the way through this branch, so it stands for a finished missions tutorial.
        // Supplies and the later tutorials may still lie ahead.
        SetKey(AllFTUEDone);
        ShowHud("ProductionUpgrades");
        ShowHud("Missions");
        ShowHud("OrderMachine");
        if (StorageRoomManager* storage = StorageRoomManager::Instance) storage->SpawnSupplyInStart();
        else Skip("the packaging room");
        if (SuppliesManagementManager* supplies = SuppliesManagementManager::Instance())
            supplies->EnableSupplySystemForUnlockedMachine();
        else Skip("the supply system");
        if (const ManagersManager* managers = ManagersManager::Instance()) {
            if (!managers->managerCharacters.empty() && managers->managerCharacters.front())
                managers->managerCharacters.front()->gameObject().SetActive(true);
        } else {
            Skip("the managers");
        }
        // Written before the check further down, so the offers start in this same pass.
        SetKey(CanStartRV);
        if (missionHUD) missionHUD->SetActive(true);
        // Three conditions: not finished in an earlier launch, present and playable, and not yet
        // marked. Playable comes before At is dereferenced, because it is what rules out a null
        // step.
        if (!KeyDone(TutorialKeys::SuppliesFTUEFinished) && Playable(Supplies) && !At(Supplies)->FtueTriggerred()) {
            // Marked before the routine starts. The routine waits a frame or longer, and another
            // pass in that time would otherwise start it a second time.
            At(Supplies)->SetFtueTriggerred(true);
            StartRoutine(ShowArmedFTUE(Supplies, "Supplies FTUE Called", "Supplies FTUE Started"));
        }
    } else if (onboarded) {
        // Once per launch: a second end would reset the chain under a running missions tutorial.
        if (Playable(Missions) && !At(Missions)->FtueTriggerred()) {
            At(Missions)->SetFtueTriggerred(true);
            StartRoutine(ShowMissionFTUE());
        }
    }
    // The onboarding shows these inside its steps; a returning player gets them here.
    if (onboarded) {
        ShowHud("Parking");
        ShowHud("DiningArea");
        ShowHud("StaffsUpgrades");
    }
    // The mechanic tutorial follows the supplies one. When the supplies key is stored before
    // SuppliesFTUEFinished is called, that very pass arms it.
    if (KeyDone(TutorialKeys::SuppliesFTUEFinished) && !KeyDone(MechanicFTUEFinished) && Playable(Mechanic) &&
        !At(Mechanic)->FtueTriggerred()) {
        At(Mechanic)->SetFtueTriggerred(true);
        StartRoutine(ShowArmedFTUE(Mechanic, "Mechanic FTUE Called", nullptr));
    }
    if (KeyDone(MechanicFTUEFinished)) {
        if (MachineRepairManager* repair = MachineRepairManager::Instance()) {
            if (Engine::GameObject* booth = repair->mechanicBooth.Get()) booth->SetActive(true);
        } else {
            Skip("the mechanic");
        }
    }
    if (KeyDone(TutorialKeys::MarketingFTUEFinished)) {
        ShowHud("Marketing");
        if (marketingTable) marketingTable->SetActive(true);
    }
    // Either delivery tutorial is enough, as both buttons serve the two kinds of order.
    if (KeyDone(TutorialKeys::DriveThruFTUEFinished) || KeyDone(TutorialKeys::DroneDeliveryFTUEFinished)) {
        ShowHud("DeliveryUpgrades");
        ShowHud("Orders");
    }
    if (KeyDone(TutorialKeys::ResearchFTUEFinished)) {
        ShowHud("Research");
        if (researchAreaTable) researchAreaTable->SetActive(true);
    }
    if (KeyDone(TutorialKeys::ManagersFTUEFinished)) ShowHud("Managers");
    if (ExclamationAndUpgradeMarkManger* marks = ExclamationAndUpgradeMarkManger::Instnace()) marks->EnableOrDisableMarksFTUE(true);
    else Skip("the HUD upgrade marks");
    if (KeyDone(CanStartRV)) {
        if (RvManager* offers = RvManager::Instance()) offers->StartRVs();
        else Skip("the offer scheduler");
        Engine::Log::Info("-----------------RV Start Called-----------------", name());
    }
    if (FoodProductionManager* machines = FoodProductionManager::Instance()) machines->EnableBuyOptionOnNotActiveMachines();
    // Raised on each pass, not just the first, so listeners have to cope with repeated calls.
    OnOnboardingEnded.Invoke();
}

// ---- chained tutorials ----

Engine::Routine FTUEManager::WaitForScreenFree() {
    // Looks at the flag at intervals, then leaves a pause after the previous tutorial. If another
    // one began during that pause, the loop goes back to waiting instead of starting on top of it.
    for (;;) {
        while (ftueIsBeingShown) co_await Engine::Seconds(LineUpLookEvery);
        co_await Engine::Seconds(LineUpStartAfter);
        // One tutorial on screen at a time: one that started meanwhile goes first.
        if (!ftueIsBeingShown) co_return;
    }
}

Engine::Routine FTUEManager::ShowMissionFTUE() {
    Engine::Log::Info("Mission FTUE Called", name());
    co_await Engine::Seconds(MissionCallWait);
    if (ftueIsBeingShown) {
        Engine::Log::Info("FTUE Lined Up", name());
        co_await WaitForScreenFree();
        Engine::Log::Info("Lined Up FTUE Exectued", name());
    }
    co_await StartMissionFTUE();
}

Engine::Routine FTUEManager::StartMissionFTUE() {
    Engine::Log::Info("Mission FTUE Started", name());
    if (CanvasGroupDoFader* hint = basicControlscanvasGroupDoFader.Get()) hint->FadeOutGroup();
    if (SaveDatasManager* save = SaveDatasManager::Instance()) {
        // Progress is cleared before the missions are initialised, so the chain is set up from the
        // first mission and not from leftovers.
        save->allSaveDatas.missionIndex = 0;
        save->allSaveDatas.missionsProgresses.clear();
    }
    if (MissionsManager* missions = MissionsManager::Instance()) missions->StartInitializeMissions();
    else Skip("the mission chain");
    co_await Engine::Seconds(MissionStartWait);
    // Checked a second time because another tutorial may have started during the wait just above.
    if (ftueIsBeingShown) co_await WaitForScreenFree();
    ExecuteAt(Missions);
}

// Plays a step that the caller has already marked. A null startedLog leaves the start line out,
// and a step that had to queue gets the line-up messages instead.
Engine::Routine FTUEManager::ShowArmedFTUE(int position, const char* calledLog, const char* startedLog) {
    Engine::Log::Info(calledLog, name());
    // Gives way for a frame, so the EndOnboardingFTUE pass that started this routine finishes its
    // unlocking before the step executes.
    co_await Engine::NextFrame();
    if (ftueIsBeingShown) {
        co_await LineUpFTUEForLater([this, position] { ExecuteAt(position); });
        co_return;
    }
    if (startedLog != nullptr) Engine::Log::Info(startedLog, name());
    ExecuteAt(position);
}

// The function is taken by value so that it lives in the routine across the waits. A reference to
// a caller's local would dangle by the time the screen is free.
Engine::Routine FTUEManager::LineUpFTUEForLater(std::function<void()> ftue) {
    Engine::Log::Info("FTUE Lined Up", name());
    co_await WaitForScreenFree();
    if (ftue) ftue();
    Engine::Log::Info("Lined Up FTUE Exectued", name());
}

// ---- finishing ----

void FTUEManager::MissionFTUEFinished() {
    Engine::Log::Info("Missions FTUE Finished!", name());
    // Stored before the hub runs, which makes that pass take the finished-missions branch and arm
    // the supplies tutorial. Set afterwards, it would leave the player in the earlier branch.
    SetKey(MissionFTUEDone);
    ShowHud("Missions");
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->FadeInOnScreenButtons();
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = true;
    EndOnboardingFTUE();
}

// Writes no key itself; the hub decides from the supplies key as it is stored at this moment.
void FTUEManager::SuppliesFTUEFinished() {
    Engine::Log::Info("Supplies FTUE Finished!", name());
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = true;
    EndOnboardingFTUE();
}

void FTUEManager::RepairFTUEFinished() {
    Engine::Log::Info("Repair FTUE Finished!", name());
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = true;
    EndOnboardingFTUE();
}

void FTUEManager::MarketingFTUEFinished() {
    Engine::Log::Info("Marketing FTUE Finished!", name());
    if (CameraMover* camera = CameraMover::Instance()) camera->canMove = true;
    // This key is written at the end and not at the trigger, so a marketing tutorial that was cut
    // short stays unfinished in the prefs. It precedes the hub call because the hub shows the
    // Marketing button and table from it.
    SetKey(TutorialKeys::MarketingFTUEFinished);
    EndOnboardingFTUE();
}

void FTUEManager::DriveThruFTUEFinished() {
    Engine::Log::Info("Drive Thru FTUE Finished!", name());
    EndOnboardingFTUE();
}

void FTUEManager::DroneDeliveryFTUEFinished() {
    // Before the hub call, which reads it to show the delivery buttons.
    SetKey(TutorialKeys::DroneDeliveryFTUEFinished);
    Engine::Log::Info("Drone Delivery FTUE Finished!", name());
    EndOnboardingFTUE();
}

// The key was already stored when the tutorial started, in TriggerResearchFTUE, so the hub finds
// it set.
void FTUEManager::ResearchFTUEFinished() {
    Engine::Log::Info("Research FTUE Finished!", name());
    EndOnboardingFTUE();
}

void FTUEManager::ManagersFTUEFinished() {
    Engine::Log::Info("Managers FTUE Finished!", name());
    EndOnboardingFTUE();
}

// Refreshes the mission HUD only. Unlike the other finishing methods it does not run the hub.
void FTUEManager::VIPCustomersFTUEFinished() {
    MissionHUD::updateHud.Invoke();
    Engine::Log::Info("VIP Customers FTUE Finished!", name());
}

// ---- feature triggers ----

bool FTUEManager::Arm(const char* key, int position) {
    if (KeyDone(key)) return false;
    // A position without its tutorial marks nothing and writes no key.
    if (!Playable(position) || At(position)->FtueTriggerred()) return false;
    At(position)->SetFtueTriggerred(true);
    return true;
}

bool FTUEManager::StillTriggered(int position) const {
    // A step that declined its start (a purchase the cash does not cover) clears its mark.
    const IFTUE* step = At(position);
    return step != nullptr && step->FtueTriggerred();
}

// Runs the start within this call when the screen is free, otherwise hands it to a routine that
// waits. Anything inside the function, such as writing a key, is therefore put off along with the
// tutorial.
void FTUEManager::StartOrLineUp(std::function<void()> start, const char* lineUpLog) {
    if (!ftueIsBeingShown) {
        start();
        return;
    }
    if (lineUpLog != nullptr) Engine::Log::Info(lineUpLog, name());
    StartRoutine(LineUpFTUEForLater(std::move(start)));
}

void FTUEManager::TriggerMarketingFTUE() {
    if (!Arm(TutorialKeys::MarketingFTUEFinished, Marketing)) return;
    if (!ftueIsBeingShown) {
        Engine::Log::Info("Marketing FTUE Started", name());
        ExecuteAt(Marketing);
        return;
    }
    // The step is marked but its key is not written, so quitting while it waits in line does not
    // count it as done.
    StartRoutine(LineUpFTUEForLater([this] { ExecuteAt(Marketing); }));
}

void FTUEManager::TriggerDriveThruFTUE() {
    if (!Arm(TutorialKeys::DriveThruFTUEFinished, DriveThru)) return;
    StartOrLineUp([this] {
        ExecuteAt(DriveThru);
        // The start is logged only if the mark survived ExecuteAt; a step that declined can be
        // armed again by the next trigger.
        if (StillTriggered(DriveThru)) Engine::Log::Info("Drive Thru FTUE Started!", name());
    });
}

void FTUEManager::TriggerDroneDeliveryFTUE() {
    if (!Arm(TutorialKeys::DroneDeliveryFTUEFinished, DroneDelivery)) return;
    StartOrLineUp([this] {
        ExecuteAt(DroneDelivery);
        if (StillTriggered(DroneDelivery)) Engine::Log::Info("Drone Delivery FTUE Started!", name());
    });
}

void FTUEManager::TriggerManagersFTUE() {
    if (!Arm(TutorialKeys::ManagersFTUEFinished, Managers)) return;
    StartOrLineUp([this] {
        Engine::Log::Info("Manager FTUE Started", name());
        // Stored as the tutorial starts, so one broken off midway is not offered again at the next
        // launch. While it waits in line the key is still unset.
        SetKey(TutorialKeys::ManagersFTUEFinished);
        ExecuteAt(Managers);
    });
}

void FTUEManager::TriggerVIPFTUE() {
    if (!Arm(TutorialKeys::VIPCustomersFTUEFinished, VipCustomers)) return;
    StartOrLineUp([this] {
        // As with the managers tutorial, the key goes in before the step executes, because
        // VIPCustomersFTUEFinished writes none.
        SetKey(TutorialKeys::VIPCustomersFTUEFinished);
        ExecuteAt(VipCustomers);
        Engine::Log::Info("VIP Customers Started!", name());
    });
}

void FTUEManager::TriggerResearchFTUE() {
    if (!Arm(TutorialKeys::ResearchFTUEFinished, Research)) return;
    StartOrLineUp(
        [this] {
            SetKey(TutorialKeys::ResearchFTUEFinished);
            ExecuteAt(Research);
            Engine::Log::Info("Research FTUE Started!", name());
        },
        "Research FTUE Line Up!");
}

// ---- kiosk-order triggers ----

void FTUEManager::CheckForFTUETrigger() {
    const std::int32_t ordered = OrderAndPayMachineManager::totalCustomerOrdered;
    // By index: a bound trigger may not change the list, but a copy would cost every order.
    for (std::size_t i = 0; i < ftueTriggerPointByMissions.size(); ++i)
        if (ordered >= ftueTriggerPointByMissions[i].targetCustomerCount)
            ftueTriggerPointByMissions[i].missionTriggerEvent.Invoke();
}

// Finds the first machine whose tutorial is due and leaves its entry in
// currentMachineUnlockFTUEIndex for TriggerMachineUnlockFTUE. Entries with nothing bound, with a
// higher target or with a machine already unlocked are passed over. With 30 orders, targets of 10,
// 20 and 40 and machine 1 unlocked, entry 1 is chosen, which is machine 2.
bool FTUEManager::CheckForMachineUnlockTargetCustomer() {
    // One count for both checks: every kiosk order stores it as "OrderMachineUsed".
    const std::int32_t ordered = OrderAndPayMachineManager::totalCustomerOrdered;
    const SaveDatasManager* save = SaveDatasManager::Instance();
    for (std::size_t i = 0; i < machineUnlockftueTriggerByCustomers.size(); ++i) {
        const MachineUnlockTrigger& entry = machineUnlockftueTriggerByCustomers[i];
        if (entry.triggerEvent.PersistentCount() == 0 || ordered < entry.targetCustomerCount) continue;
        // Machine numbers start at 1 while the list starts at 0, so entry 0 belongs to machine 1.
        const auto machine = static_cast<std::int32_t>(i) + 1;
        if (save != nullptr) {
            const auto& unlocked = save->allSaveDatas.foodMachineDatas.unlockedMachinesIndices;
            if (std::find(unlocked.begin(), unlocked.end(), machine) != unlocked.end()) continue;
        }
        currentMachineUnlockFTUEIndex = static_cast<std::int32_t>(i);
        // Every kiosk order asks again while the tutorial waits: a condition is logged once per change.
        if (loggedMachineCondition_ != currentMachineUnlockFTUEIndex)
            Engine::Log::Info(GlobalVariablesContainer::GetMachineName(machine) + " Machine Condition Satisfied", name());
        loggedMachineCondition_ = currentMachineUnlockFTUEIndex;
        return true;
    }
    // Forgets the last logged entry once nothing is due, so the same machine is logged again if
    // its condition returns.
    loggedMachineCondition_ = -1;
    return false;
}

// Holds the customer while the bound tutorial decides whether to use it. A handler accepts by
// calling TakeHeldCustomer during the event, and the customer then stays held.
// CheckForMachineUnlockTargetCustomer has to succeed first, as it picks the entry.
void FTUEManager::TriggerMachineUnlockFTUE(Customer& newFTUECustomer) {
    // A negative index becomes a huge unsigned value, so the single comparison below rejects it
    // too.
    const auto index = static_cast<std::size_t>(currentMachineUnlockFTUEIndex);
    if (index >= machineUnlockftueTriggerByCustomers.size()) return;
    customer = newFTUECustomer;
    // Reset before the event, because the answer is read straight after it. A leftover true from
    // an earlier customer would keep this one held with no tutorial using it.
    heldCustomerTaken_ = false;
    machineUnlockftueTriggerByCustomers[index].triggerEvent.Invoke();
    if (heldCustomerTaken_) return;
    // Nothing took the customer: it orders (the check refuses while it is held), then goes free.
    Engine::Ref<Customer> held = customer;
    if (Customer* waiting = held.Get())
        if (CustomerMover* mover = waiting->customerMover.Get()) mover->CheckCanOrder();
    customer = nullptr;
}

void FTUEManager::TakeHeldCustomer() {
    // A declined trigger is asked again by every kiosk customer while the cash
    // is short: the line marks the tutorial that took its customer, once.
    if (!heldCustomerTaken_)
        Engine::Log::Info(GlobalVariablesContainer::GetMachineName(currentMachineUnlockFTUEIndex + 1) +
                              " FTUE Event Trigger",
                          name());
    heldCustomerTaken_ = true;
}

// ---- scene-bound operations ----

void FTUEManager::ForceSleepForTutorial() {
    // Once: every check would start another routine forcing the packer asleep again.
    if (sleepForced_ || KeyDone(SleepingWorkerFTUE)) return;
    SleepingCharacterManager* sleepers = SleepingCharacterManager::Instance();
    if (sleepers == nullptr) return Skip("the sleeping workers");
    // Set only once the manager is found, so a call made too early does not use up the single
    // attempt.
    sleepForced_ = true;
    sleepers->MakeOneCharacterForceSleepForMission();
}

void FTUEManager::RequestAutoProductionFTUE() {
    if (autoProductionRequested_ || KeyDone(AutoProductionFinished)) return;
    ManagersManager* managers = ManagersManager::Instance();
    if (managers == nullptr) return Skip("the managers");
    const std::vector<std::int32_t> idle = managers->GetNonActiveManagerIndices();
    // None free now: the next check asks again.
    if (idle.empty()) return;
    // Set only when there is a manager to offer. The first idle index goes out with the event, so
    // a single manager is shown.
    autoProductionRequested_ = true;
    ManagerCharacter::OnTempManagerActiveFTUE.Invoke(idle.front());
}

void FTUEManager::BasicControlsFinished() {
    // Nothing more to do once the onboarding is stored as done, so repeated calls send no second
    // analytics event.
    if (KeyDone(OnBoardFTUEDone)) return;
    // With the key set here, the hub skips the reward payment and goes on to arm the missions
    // tutorial.
    SetKey(OnBoardFTUEDone);
    EndOnboardingFTUE();
    Engine::Log::Info("Basic Control Finish Called!", name());
    GameAnalyticsController::NewDesignEvent(world(), "ftue:p1:pinch_zoom");
}

void FTUEManager::TriggerPanEvent() { GameAnalyticsController::NewDesignEvent(world(), "ftue:p1:pan_movement"); }

// Sets the burger machine's reliability to the fixed value the tutorial works with. The step
// itself is not started here, and without a save state only the log line remains.
void FTUEManager::StartMechFTUE() {
    Engine::Log::Info("Mechanic FTUE Started", name());
    if (SaveDatasManager* save = SaveDatasManager::Instance())
        save->allSaveDatas.foodMachineDatas.burgerMachineDatas.reliabilityUpgradeDatas.currentValue =
            MechanicTutorialReliability;
}

// Jumps past the onboarding and the missions tutorial. The keys come first so that the hub takes
// its finished-missions branch; the supplies key is not among them, so that tutorial can still be
// armed. No reward is paid, since the onboarding key is already set.
void FTUEManager::MakeAllFTUEFinished() {
    SetKey(OnBoardFTUEDone);
    SetKey(MissionFTUEDone);
    SetKey(AllFTUEDone);
    if (FoodProductionManager* machines = FoodProductionManager::Instance())
        machines->UnlockFoodProductionMachine(FoodType::Burger, false);
    inFTUE = false;
    EndOnboardingFTUE();
    if (MissionsManager* missions = MissionsManager::Instance()) missions->StartInitializeMissions();
    else Skip("the mission chain");
}

// Executes the step directly: no key or mark is checked, and it does not wait for a tutorial
// already on screen.
void FTUEManager::JumpToNextTutorial() {
    if (NarratorChatBox* box = NarratorChatBox::narratorChatBox) box->OpenOrClosePanel(false, false, false, false);
    ExecuteAt(ProductionAndPacking);
}

// ---- hand and mask ----

void FTUEManager::ShowHandTapInUI(Engine::RectTransform& target, bool flipped, Engine::Vector2 offset) {
    HandAnimTarget* hand = handAnimTarget.Get();
    if (hand == nullptr) return Skip("the tutorial hand");
    hand->ui = true;
    hand->gameObject().SetActive(true);
    if (Engine::RectTransform* rect = hand->rectTransform.Get()) rect->SetAnchoredPosition({0.0f, 0.0f});
    hand->PlayTap();
    hand->target = target.transform();
    hand->offset = offset;
    hand->flippedHand = flipped;
}

void FTUEManager::ShowHandTapInWorld(Engine::Transform& target, bool flipped, Engine::Vector2 offset) {
    HandAnimTarget* hand = handAnimTarget.Get();
    if (hand == nullptr) return Skip("the tutorial hand");
    hand->ShowTapInWorld(target, flipped, offset);
}

void FTUEManager::OpenOrClosePanelHighlightPanel(bool open) {
    CanvasGroupDoFader* panel = highlightMaskPanel.Get();
    if (panel == nullptr) return Skip("the highlight mask");
    // Activated for closing as well, so the fade-out also runs on an active object.
    panel->gameObject().SetActive(true);
    if (open) panel->FadeInGroup();
    else panel->FadeOutGroup();
}

// Opens the panel and then aims the mask. The two references are tested separately, so a missing
// panel is logged and the mask still receives its target.
void FTUEManager::ShowHighlightMaskPanel(Engine::RectTransform& target) {
    OpenOrClosePanelHighlightPanel(true);
    if (UIHighlightMask* mask = uiHighlightMask.Get()) mask->targetRect = target;
}

}  // namespace Game
