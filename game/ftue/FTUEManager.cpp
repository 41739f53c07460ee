#include "game/ftue/FTUEManager.h"

#include "game/upgrades/rv/RvManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/marks/ExclamationAndUpgradeMarkManger.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/core/save/FoodType.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/customers/ParkingManager.h"
#include "game/kitchen/repair/MachineRepairManager.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/supplies/SuppliesManagementManager.h"
#include "game/missions/MissionsManager.h"
#include "game/upgrades/rv/RvManager.h"

#include <limits>
#include <string>

namespace Game {
namespace {

// Nothing is on screen yet while the stand-in runs, and the pools fill at
// their start, after it: its unlocks and hires play no confetti (instead of
// asking empty pools) and leave the camera where a new game starts it.
struct NoSceneEffects {
    ObjectPooling* pools = ObjectPooling::Instance;
    CameraFocusOnPoints* camera = CameraFocusOnPoints::cameraFocusOnPoints;
    NoSceneEffects() {
        ObjectPooling::Instance = nullptr;
        CameraFocusOnPoints::cameraFocusOnPoints = nullptr;
    }
    ~NoSceneEffects() {
        ObjectPooling::Instance = pools;
        CameraFocusOnPoints::cameraFocusOnPoints = camera;
    }
    NoSceneEffects(const NoSceneEffects&) = delete;
    NoSceneEffects& operator=(const NoSceneEffects&) = delete;
};

// The onboarding's car park, until its tutorial comes: three open slots, written
// before the car park restores them; a save from before the car park gets the same.
void OpenStartingParkingSlots() {
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (save == nullptr) return;
    std::int32_t& slots = save->allSaveDatas.parkingAreaDatas.slotUnlockedCount;
    if (slots == 0) slots = FTUEManager::StartingParkingSlots;
}

}  // namespace

void FTUEManager::Awake() {
    if (!ftueManager) ftueManager = this;
    inFTUE = world().prefs().GetInt(OnBoardFTUEDone, 0) == 0;
}

void FTUEManager::OnDestroy() {
    if (ftueManager == this) {
        ftueManager = nullptr;
        customer = nullptr;
    }
}

void FTUEManager::TriggerDroneDeliveryFTUE() {
    if (world().prefs().GetInt(DroneDeliveryFTUEFinished, 0) != 0 || droneDeliveryFTUETriggered) return;
    droneDeliveryFTUETriggered = true;
    Engine::Log::Info("Drone delivery tutorial triggered", name());
}

void FTUEManager::Call(const std::function<void()>& area, const char* what) {
    if (area) {
        area();
        return;
    }
    // A plain line: a scene without that area is a smaller restaurant, not a broken one.
    Engine::Log::Info(std::string("Onboarding: nothing in this scene can ") + what + "; left out", name());
}

void FTUEManager::RunOnboardingStandIn() {
    const NoSceneEffects quiet;
    if (world().prefs().GetInt(OnBoardFTUEDone, 0) != 0) {
        // The missions tutorial's part, until it comes: the packaging room on every later start.
        Call(onboardingAreas.spawnSupplyInStart, "spawn the packaging supply");
        OpenStartingParkingSlots();
        EndOnboardingFTUE();
        return;
    }
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (save == nullptr) {
        Engine::Log::Error("Onboarding: no save state; the onboarding waits for a scene with one", name());
        return;
    }
    if (FoodProductionManager* machines = FoodProductionManager::Instance()) {
        machines->UnlockFoodProductionMachine(static_cast<FoodType>(0), true);
    } else {
        Engine::Log::Info("Onboarding: no machine registry; the first machine stays locked", name());
    }
    if (OrderAndPayMachineManager* kiosks = OrderAndPayMachineManager::Instance()) {
        // The kiosks cache the save manager at their start, which comes later.
        if (!kiosks->saveDatasManager) kiosks->saveDatasManager = save;
        kiosks->UnlockOrderMachine();
    } else {
        Engine::Log::Info("Onboarding: no kiosks; none unlocked", name());
    }
    // The two tutorial seats leave the next seat's price as it was.
    const double seatCost = save->allSaveDatas.seatsSaveData.currentCost;
    Call(onboardingAreas.unlockNextSeat, "unlock a seat");
    Call(onboardingAreas.unlockNextSeat, "unlock a seat");
    save->allSaveDatas.seatsSaveData.currentCost = seatCost;
    Call(onboardingAreas.hireDiningPackingWorker, "hire a dining packing worker");
    Call(onboardingAreas.hireDiningPackingWorker, "hire a dining packing worker");
    Call(onboardingAreas.spawnSupplyInStart, "spawn the packaging supply");
    Call(onboardingAreas.hireCleaner, "hire a cleaner");
    OpenStartingParkingSlots();
    rewardOnEnd_ = true;
    EndOnboardingFTUE();
}

void FTUEManager::EndOnboardingFTUE() {
    // The player takes the camera over: pan, zoom and the level's bounds.
    if (CameraMover* camera = CameraMover::Instance()) {
        camera->canMove = true;
        camera->canClamp = true;
    }
    SaveDatasManager* save = SaveDatasManager::Instance();
    if (rewardOnEnd_ && save != nullptr) {
        rewardOnEnd_ = false;
        // The wallet starts later; its balance is the save state's.
        EconomyDatas& wallet = save->allSaveDatas.economyDatas;
        wallet.cash += OnboardingCashReward;
        if (wallet.gems <= std::numeric_limits<std::int64_t>::max() - OnboardingGemsReward) wallet.gems += OnboardingGemsReward;
        // The flag and the state go in one save: never the reward twice, nor a
        // finished onboarding without what it unlocked.
        world().prefs().SetInt(OnBoardFTUEDone, 1);
        save->SaveData();
    }
    if (world().prefs().GetInt(MissionFTUEDone, 0) == 1)
        if (SuppliesManagementManager* supplies = SuppliesManagementManager::Instance())
            supplies->EnableSupplySystemForUnlockedMachine();
    Call(onboardingAreas.enableHiredCleaners, "bring out the hired cleaners");
    inFTUE = false;
    if (world().prefs().GetInt(MarketingFTUEFinished, 0) == 1)
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->EnableGivenHUDButton("Marketing");
    if (world().prefs().GetInt(MechanicFTUEFinished, 0) == 1)
        if (MachineRepairManager* repair = MachineRepairManager::Instance())
            if (Engine::GameObject* booth = repair->mechanicBooth.Get()) booth->SetActive(true);
    if (world().prefs().GetInt(ResearchFTUEFinished, 0) == 1)
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->EnableGivenHUDButton("Research");
    if (world().prefs().GetInt(ManagersFTUEFinished, 0) == 1)
        if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) registry->EnableGivenHUDButton("Managers");
    // Every machine still locked shows its unlock sign.
    if (FoodProductionManager* machines = FoodProductionManager::Instance()) machines->EnableBuyOptionOnNotActiveMachines();
    MarkLaterTutorialsDone();
    TutorialOutcomeStandIn();
    // The marks wait for the tutorials' end.
    if (ExclamationAndUpgradeMarkManger* marks = ExclamationAndUpgradeMarkManger::Instnace()) marks->HandleMarks();
    OnOnboardingEnded.Invoke();
}

void FTUEManager::MarkLaterTutorialsDone() {
    // No later tutorial exists yet to finish: what waits for all of them
    // (offline earnings, interstitials, the banner) starts after the onboarding.
    if (world().prefs().GetInt(OnBoardFTUEDone, 0) == 1 && world().prefs().GetInt(AllFTUEDone, 0) != 1)
        world().prefs().SetInt(AllFTUEDone, 1);
}

void FTUEManager::TutorialOutcomeStandIn() {
    // The offers follow every end of the onboarding; the scheduler starts once.
    if (RvManager* offers = RvManager::Instance()) offers->StartRVs();
    // The upgrade panels' buttons, until their tutorials bring them out.
    if (GlobalVariablesContainer* registry = GlobalVariablesContainer::Instance()) {
        for (const char* button : {"ProductionUpgrades", "OrderMachine", "DiningArea", "StaffsUpgrades"})
            registry->EnableGivenHUDButton(button);
        if (ParkingManager::Instance() != nullptr) registry->EnableGivenHUDButton("Parking");
    }
    // "MissionFTUEDone" stays 0: the machines' storage use reads it.
    if (world().prefs().GetInt(MissionFTUEDone, 0) != 0 || world().prefs().GetInt(OnBoardFTUEDone, 0) != 1) return;
    MissionsManager* missions = MissionsManager::Instance();
    if (missions == nullptr) {
        Engine::Log::Info("Onboarding: no mission chain in this scene; no missions given", name());
        return;
    }
    missions->StartInitializeMissions();
}

}  // namespace Game
