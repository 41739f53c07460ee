/*
 * Turns the hired counts in the save into the tables and packers seen in the packing area. Buying
 * an area or hiring a packer raises a count, asks for a save and then runs
 * EnableUnlockedPackingAreas, which fills tables from the front of each list until the count is
 * used up. Hire missions are told after that. Separately, a routine counts down the packing speed
 * boost and drives its flag, timer and world button. Hiring and buying look up the save and the
 * pool through their instances while the references are empty, so they don't depend on Start.
 */
#include "game/kitchen/packing/PackingAreaDataManager.h"

#include "engine/core/Hooks.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/time/RoutineWaits.h"
#include "game/analytics/GameAnalyticsController.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/camera/CameraFocusPoint.h"
#include "game/core/kit/UITabSwitcher.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/managers/ManagerCharacter.h"
#include "game/kitchen/packing/PackagingWorkerTable.h"
#include "game/missions/MissionProgress.h"

#include <algorithm>

namespace Game {

namespace {

using Kind = PackagingWorker::WorkerType;

void PlayPooledEffect(Engine::GameObject& effect) {
    if (auto* particles = effect.GetComponent<Engine::ParticleSystem>()) particles->Play();
}

}  // namespace

void PackingAreaDataManager::Awake() {
    // The first manager to wake keeps the place; a later one does not replace it.
    if (!packingAreaDataManager) packingAreaDataManager = this;
}

void PackingAreaDataManager::OnDestroy() {
    // Only the registered manager clears the pointer, so destroying another one leaves the
    // registered one reachable.
    if (packingAreaDataManager == this) packingAreaDataManager = nullptr;
}

void PackingAreaDataManager::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!objectPooling) objectPooling = ObjectPooling::Instance;
    // Passing false brings saved packers back without confetti or camera moves. During the
    // tutorial nothing is shown from here.
    if (!FTUEManager::InFTUE()) EnableUnlockedPackingAreas(false);
}

const std::vector<Engine::Ref<PackagingWorkerTable>>& PackingAreaDataManager::TablesOf(Kind kind) const {
    switch (kind) {
        case Kind::DriveThruPackingWorker: return driveThruPackingTables;
        case Kind::DronePackingWorker: return dronePackingTables;
        case Kind::DiningPackingWorker: break;
    }
    // The dining case leaves the switch and lands here, as would a value outside the enum, so a
    // valid list is returned in every case.
    return diningPackingTables;
}

Engine::Ref<ManagerCharacter> PackingAreaDataManager::ManagerOf(Kind kind) const {
    switch (kind) {
        case Kind::DriveThruPackingWorker: return driveThruManager;
        case Kind::DronePackingWorker: return droneDeliveryManager;
        case Kind::DiningPackingWorker: break;
    }
    return diningPackagingManager;
}

std::int32_t PackingAreaDataManager::HiredCount(Kind kind) const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save) return 0;
    const PackingAreaDatas& data = save->allSaveDatas.packingAreaDatas;
    std::int32_t count = data.diningPackingWorkersHiredCount;
    if (kind == Kind::DriveThruPackingWorker) count = data.driveThruPackingWorkersHiredCount;
    if (kind == Kind::DronePackingWorker) count = data.dronePackingWorkersHiredCount;
    const std::int32_t places = WorkersPerTable * static_cast<std::int32_t>(TablesOf(kind).size());
    // The number of places depends on the tables set in the scene. With one table a saved count of
    // 5 reads as 3, a negative count reads as 0, and a kind without tables gives 0.
    return std::clamp(count, 0, places);
}

void PackingAreaDataManager::EnableUnlockedPackingAreas(bool hiredNow) {
    for (Kind kind : {Kind::DiningPackingWorker, Kind::DriveThruPackingWorker, Kind::DronePackingWorker})
        EnableTables(TablesOf(kind), HiredCount(kind), hiredNow);
    // This is set both ways, so the spawner is switched off while the drive-thru count is zero.
    // Tables and packers are only ever switched on by this pass.
    if (driveThruCarSpawner) driveThruCarSpawner->SetActive(IsAreaUnlocked(0));
    // Until the tutorials show them, the Orders and delivery upgrade buttons come with either delivery area.
    if (IsAreaUnlocked(0) || IsAreaUnlocked(1))
        if (GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance()) {
            globals->EnableGivenHUDButton("Orders");
            globals->EnableGivenHUDButton("DeliveryUpgrades");
        }
}

void PackingAreaDataManager::EnableTables(const std::vector<Engine::Ref<PackagingWorkerTable>>& tables,
                                          std::int32_t count, bool hiredNow) {
    // Rounds up, so a partly filled table is shown too: 4 packers give (4 + 2) / 3 = 2 tables, 3
    // give 1 and 0 give none.
    const std::int32_t shown = (count + WorkersPerTable - 1) / WorkersPerTable;
    for (std::int32_t t = 0; t < shown && t < static_cast<std::int32_t>(tables.size()); ++t) {
        PackagingWorkerTable* table = tables[static_cast<std::size_t>(t)].Get();
        if (!table) continue;
        table->gameObject().SetActive(true);
        for (const Engine::Ref<PackagingWorker>& ref : table->packagingWorkers) {
            // The count runs on across tables. With 4 packers the first table uses up 3, and the
            // second shows one packer and stops here.
            if (count <= 0) break;
            PackagingWorker* worker = ref.Get();
            if (!worker) continue;
            // Must be read before the packer is switched on. Afterwards it would be true for all
            // of them, and a new hire could not be told from packers already on show.
            const bool wasShown = worker->gameObject().activeSelf();
            worker->gameObject().SetActive(true);
            --count;
            if (!hiredNow || wasShown) continue;
            if (ObjectPooling* pools = objectPooling ? objectPooling.Get() : ObjectPooling::Instance) {
                if (Engine::GameObject* confetti = pools->SpawnFromPool(
                        HireConfettiPoolTag, worker->transform().position(), Engine::Quaternion::identity())) {
                    confetti->transform().SetParent(&worker->transform(), false);
                    // Local position and scale are relative to the parent, so they are set after
                    // the confetti is attached to the packer. That places it one unit up from the
                    // packer's origin.
                    confetti->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                    confetti->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
                    PlayPooledEffect(*confetti);
                }
            }
            if (CameraFocusPoint* point = worker->cameraFocusPoint.Get())
                if (CameraFocusOnPoints* camera = CameraFocusOnPoints::Instance())
                    camera->TweenCameraFocus(*point, CameraFocusOnPoints::FocusTime);
        }
    }
}

// Opening an area means raising its hired count from zero to one, so its first packer comes with
// it. Index 0 is the drive-thru and 1 the drone area. An area that is already open returns early,
// before the save, the confetti and the refresh.
void PackingAreaDataManager::PackageAreaBuyButtonClicked(std::int32_t areaIndex) {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    Engine::Vector3 confettiAt{0.0f, 0.0f, 0.0f};
    const auto firstTableTop = [](const std::vector<Engine::Ref<PackagingWorkerTable>>& tables) {
        Engine::Vector3 at{0.0f, 0.0f, 0.0f};
        if (!tables.empty() && tables.front()) at = tables.front()->transform().position();
        // The height is fixed whatever the table's own height is. Without a first table the point
        // is (0, 1, 0).
        at.y = 1.0f;
        return at;
    };
    // The count is a reference into the save data, so raising it here changes what TriggerSaveData
    // and the refresh below work with.
    const auto unlock = [&](Kind kind, std::int32_t& count, const char* event) {
        // Unlocking only opens a locked area: a second purchase, or one when
        // the count already stands, must not hire a worker for cash.
        if (count > 0) {
            Engine::Log::Warning(std::string("Packing area ") + event + ": already unlocked");
            return false;
        }
        count = std::min(count + 1, WorkersPerTable * static_cast<std::int32_t>(TablesOf(kind).size()));
        GameAnalyticsController::NewDesignEvent(world(), event);
        confettiAt = firstTableTop(TablesOf(kind));
        return true;
    };
    if (save && areaIndex == 0) {
        if (!unlock(Kind::DriveThruPackingWorker, save->allSaveDatas.packingAreaDatas.driveThruPackingWorkersHiredCount,
                    "unlock_drivethru"))
            return;
    } else if (save && areaIndex == 1) {
        if (!unlock(Kind::DronePackingWorker, save->allSaveDatas.packingAreaDatas.dronePackingWorkersHiredCount,
                    "unlock_drone"))
            return;
    }
    if (save) save->TriggerSaveData();
    if (ObjectPooling* pools = objectPooling ? objectPooling.Get() : ObjectPooling::Instance)
        if (Engine::GameObject* confetti =
                pools->SpawnFromPool(UnlockConfettiPoolTag, confettiAt, Engine::Quaternion::identity()))
            PlayPooledEffect(*confetti);
    // The area has had its own confetti, so its first packer is shown without the hire
    // celebration.
    EnableUnlockedPackingAreas(false);
}

bool PackingAreaDataManager::HirePackingWorker(Kind kind) {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save) {
        Engine::Log::Error("Packing area: no save to hire a packer into", name());
        return false;
    }
    PackingAreaDatas& data = save->allSaveDatas.packingAreaDatas;
    // Bound by reference, so the assignment below writes straight into the save data.
    std::int32_t& count = kind == Kind::DriveThruPackingWorker ? data.driveThruPackingWorkersHiredCount
                          : kind == Kind::DronePackingWorker   ? data.dronePackingWorkersHiredCount
                                                               : data.diningPackingWorkersHiredCount;
    const std::int32_t hired = HiredCount(kind);
    if (hired >= WorkersPerTable * static_cast<std::int32_t>(TablesOf(kind).size())) return false;
    // Built from the clamped count, not by adding to the stored one: a stored -2 reads as 0 and
    // becomes 1.
    count = hired + 1;
    save->TriggerSaveData();
    // Runs after the count is raised, since the tables are filled from it. The packer that was
    // hidden until now is the one that gets the celebration.
    EnableUnlockedPackingAreas(true);
    if (kind == Kind::DiningPackingWorker) CheckForDiningPackagingWorkerHireMissions(count);
    if (kind == Kind::DriveThruPackingWorker) CheckForDriveThruPackagingWorkerHireMissions();
    if (kind == Kind::DronePackingWorker) CheckForDronePackagingWorkerHireMissions();
    return true;
}

// Looks at the stored count itself, not at the count clamped to the tables.
bool PackingAreaDataManager::IsAreaUnlocked(std::int32_t areaIndex) const {
    SaveDatasManager* save = saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
    if (!save) return false;
    const PackingAreaDatas& data = save->allSaveDatas.packingAreaDatas;
    if (areaIndex == 0) return data.driveThruPackingWorkersHiredCount > 0;
    if (areaIndex == 1) return data.dronePackingWorkersHiredCount > 0;
    return false;
}

bool PackingAreaDataManager::CheckAllDiningPackagingWorkerUnlocked() const {
    // With no tables set both sides are 0, so the area reads as fully hired.
    return HiredCount(Kind::DiningPackingWorker) >= WorkersPerTable * static_cast<std::int32_t>(diningPackingTables.size());
}

bool PackingAreaDataManager::CheckAllDriveThruPackagingWorkerUnlocked() const {
    return HiredCount(Kind::DriveThruPackingWorker) >=
           WorkersPerTable * static_cast<std::int32_t>(driveThruPackingTables.size());
}

bool PackingAreaDataManager::CheckAllDronePackagingWorkerUnlocked() const {
    return HiredCount(Kind::DronePackingWorker) >= WorkersPerTable * static_cast<std::int32_t>(dronePackingTables.size());
}

void PackingAreaDataManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions); }

void PackingAreaDataManager::CheckForPackingSpeedUpgradeMissions() {
    UpdateMissionProgress(packingSpeedUpgradeMissions);
    PlayUpgradeEffectOnTable();
}

void PackingAreaDataManager::CheckForDowntimeMissions() {
    UpdateMissionProgress(downtimeUpgradeMissions);
    PlayUpgradeEffectOnTable();
}

void PackingAreaDataManager::CheckForEarningsUpgradeMissions() {
    UpdateMissionProgress(earningsUpgradeMissions);
    PlayUpgradeEffectOnTable();
}

void PackingAreaDataManager::CheckForDiningPackagingWorkerHireMissions(std::int32_t diningPackingWorkersHiredCount) {
    UpdateMissionProgress(diningPackagingWorkerHireMissions);
    // Expects the count after the hire, so 1 means the first packer has just been added. Later
    // counts only update the missions.
    if (diningPackingWorkersHiredCount == 1) Engine::InvokeOnce(OnFirstPackingWorkerHireFTUE);
    if (diningPackingWorkersHiredCount == 2) Engine::InvokeOnce(OnSecondPackingWorkerHireFTUE);
}

void PackingAreaDataManager::CheckForDriveThruPackagingWorkerHireMissions() {
    UpdateMissionProgress(driveThruPackagingWorkerHireMissions);
}

void PackingAreaDataManager::CheckForDronePackagingWorkerHireMissions() {
    UpdateMissionProgress(dronePackagingWorkerHireMissions);
}

// The open upgrade tab decides which kind is meant, and only the first table of that kind plays
// the effect. The tab order is dining, drone, drive-thru, which differs from the area indices,
// where the drive-thru comes before the drone. On other tabs, or without a tab switcher, nothing
// plays.
void PackingAreaDataManager::PlayUpgradeEffectOnTable() {
    const UITabSwitcher* tabs = uITabSwitcher.Get();
    if (!tabs) return;
    const std::vector<Engine::Ref<PackagingWorkerTable>>* tables = nullptr;
    switch (tabs->currentTabIndex) {
        case 2: tables = &diningPackingTables; break;
        case 3: tables = &dronePackingTables; break;
        case 4: tables = &driveThruPackingTables; break;
        default: return;
    }
    if (!tables->empty())
        if (PackagingWorkerTable* table = tables->front().Get()) table->PlayUpgradeEffect();
}

void PackingAreaDataManager::ShowRvButton() {
    // The button stays hidden while a boost runs; the countdown brings it back when it ends.
    if (TwoXSpeedRvActive || !RvWorldButton || RvWorldButton->activeSelf()) return;
    RvWorldButton->SetActive(true);
}

void PackingAreaDataManager::ActivateTwoXPackagingWorkerSpeed() {
    if (RvWorldButton) RvWorldButton->SetActive(false);
    // A countdown still running is stopped first, or two routines would both subtract from the
    // same remaining time. Activating again therefore restarts the boost at its full length and
    // does not add to it.
    StopRoutine(twoXProductionSpeedCoroutine);
    TwoXSpeedRvActive = true;
    twoXProductionSpeedCoroutine = StartRoutine(TwoXSpeedCountdown());
}

std::string PackingAreaDataManager::FormatTime(float seconds) { return OrderAndPayMachineManager::FormatTime(seconds); }

void PackingAreaDataManager::ShowBoostTime() {
    if (Engine::Text* text = timerText.Get()) text->SetText(FormatTime(remainingBoostTime_));
    // The bar empties as time runs out: 150 of 300 seconds left fills it by half. The check avoids
    // dividing by zero when the maximum is set to 0.
    if (Engine::Image* bar = progressBar.Get())
        bar->SetFillAmount(TWO_X_SPEED_MAX_TIME > 0.0f ? remainingBoostTime_ / TWO_X_SPEED_MAX_TIME : 0.0f);
}

// Full time is shown before the first wait, then the display is refreshed after each one-second
// step. At the default 300 seconds that makes 300 steps. Only the end of this routine clears the
// boost flag, so stopping it without starting another would leave the boost on.
Engine::Routine PackingAreaDataManager::TwoXSpeedCountdown() {
    if (timerParent) timerParent->SetActive(true);
    remainingBoostTime_ = TWO_X_SPEED_MAX_TIME;
    ShowBoostTime();
    while (remainingBoostTime_ > 0.0f) {
        co_await Engine::Seconds(1.0f);
        remainingBoostTime_ -= 1.0f;
        ShowBoostTime();
    }
    // A maximum that is not a whole number ends below zero, as 2.5 goes to 1.5, 0.5 and -0.5,
    // while readers expect 0 when no boost runs.
    remainingBoostTime_ = 0.0f;
    TwoXSpeedRvActive = false;
    if (timerParent) timerParent->SetActive(false);
    if (RvWorldButton) RvWorldButton->SetActive(true);
}

}  // namespace Game
