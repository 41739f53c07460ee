/*
 * Attaches food missions to production machines: a single-machine mission uses the one list
 * OwnerList finds, while an all-machines mission bypasses it and enters each machine's list
 * itself.
 */
#include "game/missions/ProduceFoodMission.h"

#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/kitchen/FoodProductionMachine.h"
#include "game/kitchen/FoodProductionManager.h"

namespace Game {

// Nothing already standing can complete this mission.
bool ProduceFoodMission::ReadStanding() { return false; }

MissionKind::MissionList* ProduceFoodMission::OwnerList() {
    if (productionType != ProductionType::SingleMachine) return nullptr;
    FoodProductionMachine* machine = MachineOf(foodType);
    return machine != nullptr ? &machine->produceFoodMissions : nullptr;
}

bool ProduceFoodMission::Join() {
    if (productionType != ProductionType::AllMachines) return MissionKind::Join();
    FoodProductionManager* machines = FoodProductionManager::Instance();
    // With no machines there is nothing to attach to, so the join is reported as failed.
    if (machines == nullptr || machines->allMachines.empty()) return false;
    for (const Engine::Ref<FoodProductionMachine>& machine : machines->allMachines)
        if (machine) JoinList(machine->produceFoodMissions, *this);
    return true;
}

void ProduceFoodMission::Leave() {
    if (productionType != ProductionType::AllMachines) {
        MissionKind::Leave();
        return;
    }
    if (FoodProductionManager* machines = FoodProductionManager::Instance())
        for (const Engine::Ref<FoodProductionMachine>& machine : machines->allMachines)
            if (machine) LeaveList(machine->produceFoodMissions, *this);
}

void ProduceFoodMission::ModifyMission(std::int32_t swapFoodMachineIndex) {
    // OwnerList looks the machine up from this field on each call, so from here on it answers the
    // new machine's list.
    foodType = static_cast<FoodType>(swapFoodMachineIndex);
    const std::string target = Engine::TextFormat::RoundTrip(missionDatas.toValue);
    const std::string machine = GlobalVariablesContainer::GetMachineName(swapFoodMachineIndex);
    // A target of 50 with the machine name "Burger" reads "Produce 50 Burgers"; a target of 1
    // drops the plural s.
    missionDatas.missionName =
        Engine::TextFormat::FormatComposite(missionDatas.toValue > 1.0f ? "Produce {0} {1}s" : "Produce {0} {1}", target, machine);
}

}  // namespace Game
