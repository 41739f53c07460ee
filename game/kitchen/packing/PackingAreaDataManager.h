#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kitchen/packing/PackagingWorker.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Game {

class ManagerCharacter;
class ObjectPooling;
class PackagingWorkerTable;
class SaveDatasManager;
class UITabSwitcher;

// The packing area: shows the tables and packers the save says are hired,
// unlocks the drive-thru and drone areas, runs the double packing-speed
// boost with its world button and timer, and keeps the packing missions.
class PackingAreaDataManager : public Engine::Component {
public:
    static constexpr const char* HireConfettiPoolTag = "ConfettiEffectSeats";
    static constexpr const char* UnlockConfettiPoolTag = "ConfettiEffectPackingTable";
    static constexpr std::int32_t WorkersPerTable = 3;

    static inline PackingAreaDataManager* packingAreaDataManager = nullptr;
    static PackingAreaDataManager* Instance() { return packingAreaDataManager; }

    std::vector<Engine::Ref<PackagingWorkerTable>> diningPackingTables;
    std::vector<Engine::Ref<PackagingWorkerTable>> driveThruPackingTables;
    std::vector<Engine::Ref<PackagingWorkerTable>> dronePackingTables;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<ObjectPooling> objectPooling;

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList packingSpeedUpgradeMissions;
    MissionList downtimeUpgradeMissions;
    MissionList earningsUpgradeMissions;
    MissionList diningPackagingWorkerHireMissions;
    MissionList dronePackagingWorkerHireMissions;
    MissionList driveThruPackagingWorkerHireMissions;

    Engine::Ref<ManagerCharacter> driveThruManager;
    Engine::Ref<ManagerCharacter> droneDeliveryManager;
    Engine::Ref<ManagerCharacter> diningPackagingManager;
    std::function<void()> OnFirstPackingWorkerHireFTUE;
    std::function<void()> OnSecondPackingWorkerHireFTUE;
    Engine::Ref<Engine::GameObject> RvWorldButton;
    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::GameObject> timerParent;
    bool TwoXSpeedRvActive = false;
    float TWO_X_SPEED_MAX_TIME = 300.0f;
    Engine::Ref<UITabSwitcher> uITabSwitcher;
    Engine::RoutineHandle twoXProductionSpeedCoroutine;
    // The drive-thru's car spawner: active exactly while that area is open.
    Engine::Ref<Engine::GameObject> driveThruCarSpawner;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void EnableUnlockedPackingAreas(bool hiredNow);
    void PackageAreaBuyButtonClicked(std::int32_t areaIndex);
    bool CheckAllDiningPackagingWorkerUnlocked() const;
    bool CheckAllDriveThruPackagingWorkerUnlocked() const;
    bool CheckAllDronePackagingWorkerUnlocked() const;
    void CheckForPackingSpeedUpgradeMissions();
    void CheckForDowntimeMissions();
    void CheckForEarningsUpgradeMissions();
    void CheckForDiningPackagingWorkerHireMissions(std::int32_t diningPackingWorkersHiredCount);
    void CheckForDriveThruPackagingWorkerHireMissions();
    void CheckForDronePackagingWorkerHireMissions();
    static void UpdateMissionProgress(const MissionList& missions);
    void ShowRvButton();
    void ActivateTwoXPackagingWorkerSpeed();
    static std::string FormatTime(float seconds);
    void PlayUpgradeEffectOnTable();

    // One more hired packer of a kind, as a hire row does it: the count
    // (clamped to 3 x tables) is saved, the new packer shown with its
    // celebration and the hire missions told. False when every place is
    // taken. Works before the scene has started.
    bool HirePackingWorker(PackagingWorker::WorkerType kind);

    // The area manager of a packer kind; empty when the scene has none.
    Engine::Ref<ManagerCharacter> ManagerOf(PackagingWorker::WorkerType kind) const;
    // Saved hired count of a kind, clamped to 0..3 x its tables.
    std::int32_t HiredCount(PackagingWorker::WorkerType kind) const;
    // Area 0 (drive-thru) or 1 (drone) has a hired packer; false for other indices.
    bool IsAreaUnlocked(std::int32_t areaIndex) const;
    // Remaining boost seconds; 0 while no boost runs.
    float remainingBoostTime() const { return remainingBoostTime_; }

private:
    Engine::Routine TwoXSpeedCountdown();
    void ShowBoostTime();
    void EnableTables(const std::vector<Engine::Ref<PackagingWorkerTable>>& tables, std::int32_t count,
                      bool hiredNow);
    const std::vector<Engine::Ref<PackagingWorkerTable>>& TablesOf(PackagingWorker::WorkerType kind) const;
    float remainingBoostTime_ = 0.0f;
};

}  // namespace Game
