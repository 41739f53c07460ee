/*
 * Keeps the single repair record that lives in the save and drives whatever reacts to it.
 * RepairMachine writes the start time, the running flag and the machine type, then sends the
 * mechanic off and asks for the machine's bar; FinishedRepair clears the record, refills the
 * machine's reliability and reports it repaired. Start runs ResumeRepair, which brings a repair
 * found in the save back into the scene. The record has to be written before the mover and the bar
 * are called, because both read it from the save.
 */
#include "game/kitchen/repair/MachineRepairManager.h"

#include "engine/core/Hooks.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/DateTimeFormat.h"
#include "game/core/FoodMachineRecords.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/camera/CameraFocusOnPoints.h"
#include "game/core/pools/ObjectPooling.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/kitchen/repair/MechanicMover.h"
#include "game/missions/MissionProgress.h"
#include "game/upgrades/RepairMachineUIElementsContainer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

void MachineRepairManager::Awake() {
    // The first instance to wake keeps the slot and a later one leaves it alone; for the same
    // reason OnDestroy clears it only for the instance that holds it.
    if (machineRepairManager == nullptr) machineRepairManager = this;
}

void MachineRepairManager::OnDestroy() {
    if (machineRepairManager == this) machineRepairManager = nullptr;
}

void MachineRepairManager::Start() {
    saveDatasManager = SaveDatasManager::Instance();
    foodProductionManager = FoodProductionManager::Instance();
    ResumeRepair();
    if (const GlobalVariablesContainer* globals = GlobalVariablesContainer::Instance())
        upgradeEffect = globals->upgradeEffect;
}

// Falls back to the singleton while the cached reference is empty, so a call that comes before
// Start can still find the save. Being const, it does not store what it finds, unlike Registry.
SaveDatasManager* MachineRepairManager::Save() const {
    return saveDatasManager ? saveDatasManager.Get() : SaveDatasManager::Instance();
}

FoodProductionManager* MachineRepairManager::Registry() {
    if (!foodProductionManager) foodProductionManager = FoodProductionManager::Instance();
    return foodProductionManager.Get();
}

MechanicDatas* MachineRepairManager::Mechanic() const {
    SaveDatasManager* save = Save();
    return save ? &save->allSaveDatas.mechanicDatas : nullptr;
}

FoodMachineDatasSO* MachineRepairManager::MachineRecord(FoodType type) const {
    SaveDatasManager* save = Save();
    const auto index = static_cast<std::int32_t>(type);
    if (!save || index < 0 || index >= FoodTypeCount) return nullptr;
    return MachineRecordOf(save->allSaveDatas.foodMachineDatas, type);
}

// Base 60, step 5 and level 3 give 60 - 15 = 45 s; at level 12 the result is 0 and reads as 1 s.
// The bar divides by this value, so the floor also keeps that division valid.
float MachineRepairManager::RepairTime(const MechanicDatas& mechanic) {
    const UpgradeDatas& speed = mechanic.speedUpgradeDatas;
    const float time = static_cast<float>(speed.baseValue) -
                       static_cast<float>(speed.toIncreaseValue) * static_cast<float>(speed.level);
    // A repair that takes no time (or no readable time) would end before it shows.
    return std::isfinite(time) && time >= 1.0f ? time : 1.0f;
}

bool MachineRepairManager::RepairRunning() const {
    const MechanicDatas* mechanic = Mechanic();
    return mechanic && mechanic->repairing;
}

// The saved type stays behind after a repair has ended, so it means something only together with
// the running flag.
bool MachineRepairManager::IsRepairing(const FoodMachineDatasSO& machine) const {
    const MechanicDatas* mechanic = Mechanic();
    return mechanic && mechanic->repairing && mechanic->foodType == machine.foodType;
}

void MachineRepairManager::ResumeRepair() {
    MechanicDatas* mechanic = Mechanic();
    if (!mechanic) return;
    const auto type = static_cast<std::int32_t>(mechanic->foodType);
    // The calls further down would use this type to look up a machine, so a value outside the
    // table resets the record to idle. With `repairing` cleared, the method then stops at its
    // check below.
    if (type < 0 || type >= FoodTypeCount) {
        Engine::Log::Warning("Repair: the saved repair is of machine " + std::to_string(type) +
                                 ", which is not a machine; it is dropped",
                             name());
        mechanic->repairing = false;
        mechanic->foodType = FoodType::Burger;
        mechanic->repairStartDateTime.clear();
        if (SaveDatasManager* save = Save()) save->TriggerSaveData();
    }
    // Set before the bar is enabled: OwnRepairRuns in the bar answers false until this flag is up,
    // and the catch-up in its OnEnable would be skipped. It is also set when no repair is running.
    resumed_ = true;
    if (!mechanic->repairing) return;
    if (MechanicMover* mover = mechanicMover.Get()) mover->StartFromMachine();
    if (FoodProductionManager* registry = Registry()) registry->EnableRepairTimerUIOnMachine(mechanic->foodType);
}

void MachineRepairManager::ShowMachineBrokenUI(FoodMachineDatasSO& machine) {
    if (RepairMachineUIElementsContainer* panel = repairMachineUIElementsContainer.Get()) {
        panel->gameObject().SetActive(true);
        panel->ShowThisUI();
        panel->UpdateThisUIElements(machine);
    } else {
        Engine::Log::Warning("Repair: no broken-machine panel in the scene", name());
    }
    if (CameraFocusOnPoints* focus = CameraFocusOnPoints::Instance())
        focus->FocusOnProductionMachine(static_cast<std::int32_t>(machine.foodType));
    Engine::InvokeOnce(AfterShowingBrokenUIFTUE);
}

bool MachineRepairManager::RepairMachine(FoodMachineDatasSO& machine) {
    MechanicDatas* mechanic = Mechanic();
    if (!mechanic) return false;
    if (mechanic->repairing) {
        // One mechanic, one repair: the running one is kept.
        Engine::Log::Warning("Repair of " + machine.machineName + " refused: the mechanic is repairing machine " +
                                 std::to_string(static_cast<std::int32_t>(mechanic->foodType)),
                             name());
        return false;
    }
    // The record is filled in before the calls below. RepairSpot finds the machine through the
    // saved foodType, and the bar works out the elapsed time from the saved start; with the old
    // values still there, the mechanic would head for the previous machine.
    mechanic->repairStartDateTime = Engine::TextFormat::FormatRoundTrip(world().clock().Now());
    mechanic->repairing = true;
    mechanic->foodType = machine.foodType;
    mechanic->elapsedRepairTime = 0.0f;
    if (SaveDatasManager* save = Save()) save->TriggerSaveData();
    if (MechanicMover* mover = mechanicMover.Get()) mover->GoToMachineToFixIt();
    if (FoodProductionManager* registry = Registry()) registry->EnableRepairTimerUIOnMachine(machine.foodType);
    if (RepairMachineUIElementsContainer* panel = repairMachineUIElementsContainer.Get())
        panel->UpdateThisUIElements(machine);
    Engine::InvokeOnce(AfterStartingRepairFTUE);
    return true;
}

void MachineRepairManager::Refill(FoodMachineDatasSO& machine) const {
    // The base loses its fraction before the bonus is added: base 40.7 with a bonus of 10 gives
    // 50. A sum of 2 would be raised to MinReliability, which is 5.
    UpgradeDatas& reliability = machine.reliabilityUpgradeDatas;
    const double extra = ValuesCalculator::CalculateMachineReliability(reliability.level).reliability;
    reliability.currentValue = std::clamp(extra + std::trunc(reliability.baseValue), MinReliability, MaxReliability);
}

void MachineRepairManager::FinishedRepair(FoodMachineDatasSO& machine) {
    FoodProductionManager* registry = Registry();
    if (!IsRepairing(machine)) {
        // Not the running repair: the machine comes back, the mechanic and
        // his repair are left alone.
        Refill(machine);
        if (SaveDatasManager* save = Save()) save->TriggerSaveData();
        if (registry) registry->MachineRepaired(machine.foodType);
        return;
    }
    if (MechanicMover* mover = mechanicMover.Get()) mover->FinishRepairing();
    Refill(machine);
    // Cannot be null here, because IsRepairing has just found the record. Once the flag is
    // cleared, a second call for the same machine takes the branch above and counts neither a
    // mission nor a finished repair.
    MechanicDatas* mechanic = Mechanic();
    mechanic->repairStartDateTime.clear();
    mechanic->repairing = false;
    if (SaveDatasManager* save = Save()) save->TriggerSaveData();
    UpdateMissionProgress(repairMachineMissions);
    ++repairsFinished;
    if (registry) {
        registry->DisableRepairTimerUIOnMachine(machine.foodType);
        registry->MachineRepaired(machine.foodType);
    }
    Engine::InvokeOnce(AfterFinishingRepairFTUE);
    Engine::Log::Info("Repair finished: " + machine.machineName, name());
}

double MachineRepairManager::GetRepairCost(const FoodMachineDatasSO& machine) const {
    // Up to 10 completed missions the price stays at the base. Beyond that, a tenth is added for
    // every fifth mission, compounded and counted from the first one: a cost of 100 becomes about
    // 121 at 11 missions (for 5 and 10) and about 133.1 at 15.
    double cost = static_cast<double>(machine.repairingCost);
    const SaveDatasManager* save = Save();
    const std::size_t completed = save ? save->allSaveDatas.completedMissionsIndices.size() : 0;
    if (completed <= 10) return cost;
    const double raise = static_cast<double>(0.1f);
    for (std::size_t k = 1; k <= completed; ++k)
        if (k % 5 == 0) cost = cost + cost * raise;
    return cost;
}

void MachineRepairManager::BuyMechanicBooth() {
    Engine::GameObject* booth = mechanicBooth.Get();
    if (booth) {
        booth->SetActive(true);
        if (ObjectPooling* pools = ObjectPooling::Instance) {
            Engine::GameObject* confetti =
                pools->SpawnFromPool(BoothConfettiPoolTag, booth->transform().position(), Engine::Quaternion::identity());
            if (confetti)
                if (auto* burst = confetti->GetComponentInChildren<Engine::ParticleSystem>(true)) burst->Play();
        }
    }
    // Runs even without a booth in the scene, so a tutorial waiting on the purchase still moves
    // on.
    Engine::InvokeOnce(AfterBuyingMechanicBooth);
}

void MachineRepairManager::PlayUpgradeEffect() {
    Engine::ParticleSystem* effect = upgradeEffect.Get();
    const Engine::Transform* at = effectTransform.Get();
    if (!effect) return;
    // Without an anchor the effect plays wherever it already stands.
    if (at) {
        Engine::Transform& fx = effect->transform();
        fx.SetPositionAndRotation(at->position(), at->rotation());
        fx.SetLocalScale(at->localScale());
    }
    effect->Play();
}

void MachineRepairManager::CheckForRepairSpeedUpgradeMissions() {
    PlayUpgradeEffect();
    UpdateMissionProgress(repairSpeedUpgradeMissions);
}

void MachineRepairManager::CheckForDowntimeMissions() {
    PlayUpgradeEffect();
    UpdateMissionProgress(downtimeUpgradeMissions);
}

void MachineRepairManager::CheckForRepairMachineMissions() { UpdateMissionProgress(repairMachineMissions); }

void MachineRepairManager::UpdateMissionProgress(const MissionList& missions) { PushMissionProgress(missions, 1); }

}  // namespace Game
