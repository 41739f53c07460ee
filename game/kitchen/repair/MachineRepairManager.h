#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/IMachineRepair.h"
#include "game/core/save/FoodMachineDatasSO.h"
#include "game/core/save/MechanicDatas.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game {

class FoodProductionManager;
class MechanicBuyButton;
class MechanicMover;
class RepairMachineUIElementsContainer;
class SaveDatasManager;

// The restaurant's one mechanic and the one repair he may run: a repair
// starts from the broken-machine panel, keeps its start time in the save (so
// it goes on across restarts) and ends when the machine's bar has counted the
// repair time down, or at once from the panel or the no-breaking boost.
class MachineRepairManager : public Engine::Component, public IMachineRepair {
public:
    static inline MachineRepairManager* machineRepairManager = nullptr;
    static MachineRepairManager* Instance() { return machineRepairManager; }

    static constexpr double MinReliability = 5.0;
    static constexpr double MaxReliability = 10'000'000.0;
    static constexpr const char* BoothConfettiPoolTag = "ConfettiFoodProductionMachine";

    Engine::Ref<RepairMachineUIElementsContainer> repairMachineUIElementsContainer;
    Engine::Ref<MechanicMover> mechanicMover;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<FoodProductionManager> foodProductionManager;

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList repairSpeedUpgradeMissions;
    MissionList downtimeUpgradeMissions;
    MissionList repairMachineMissions;

    // Tutorial hooks, each run once and cleared.
    std::function<void()> AfterBuyingMechanicBooth;
    std::function<void()> AfterShowingBrokenUIFTUE;
    std::function<void()> AfterStartingRepairFTUE;
    std::function<void()> AfterFinishingRepairFTUE;

    Engine::Ref<Engine::GameObject> mechanicBooth;
    Engine::Ref<MechanicBuyButton> mechanicBuyButton;
    Engine::Ref<Engine::Transform> effectTransform;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;

    // Repairs ended by the mechanic's work or a finish-now in this run.
    std::int32_t repairsFinished = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // IMachineRepair
    bool IsRepairing(const FoodMachineDatasSO& machine) const override;
    void FinishedRepair(FoodMachineDatasSO& machine) override;
    void ShowMachineBrokenUI(FoodMachineDatasSO& machine) override;

    // Starts the repair of this machine; refused (logged, false) while
    // another repair runs.
    bool RepairMachine(FoodMachineDatasSO& machine);
    double GetRepairCost(const FoodMachineDatasSO& machine) const;
    void BuyMechanicBooth();
    void CheckForRepairSpeedUpgradeMissions();
    void CheckForDowntimeMissions();
    void CheckForRepairMachineMissions();
    static void UpdateMissionProgress(const MissionList& missions);

    // A repair runs (of any machine).
    bool RepairRunning() const;
    MechanicDatas* Mechanic() const;
    // R = base - step x level in single precision; below 1 s or not finite
    // it reads 1 s.
    static float RepairTime(const MechanicDatas& mechanic);
    // The machine record of a food type; null outside 0 to 9.
    FoodMachineDatasSO* MachineRecord(FoodType type) const;
    // The saved repair has been resumed (the bars catch up only after it).
    bool Resumed() const { return resumed_; }

private:
    SaveDatasManager* Save() const;
    FoodProductionManager* Registry();
    void ResumeRepair();
    void Refill(FoodMachineDatasSO& machine) const;
    void PlayUpgradeEffect();

    bool resumed_ = false;
};

}  // namespace Game
