/*
 * Reads the repair state from the save's mechanic record, and turns finished repairs and panel
 * requests into log lines and list entries.
 */
#include "game/kitchen/RepairDeskStandIn.h"

#include "engine/log/Log.h"
#include "game/core/SaveDatasManager.h"

#include <string>

namespace Game {

// The record holds one food type, so a single machine type can be under repair; without a save
// nothing is.
bool RepairDeskStandIn::IsRepairing(const FoodMachineDatasSO& machine) const {
    const SaveDatasManager* save = SaveDatasManager::Instance();
    return save && save->allSaveDatas.mechanicDatas.repairing &&
           save->allSaveDatas.mechanicDatas.foodType == machine.foodType;
}

void RepairDeskStandIn::FinishedRepair(FoodMachineDatasSO& machine) {
    Engine::Log::Info("Repair desk: repair of " + machine.machineName + " finished");
    finishedRepairs.push_back(machine.foodType);
}

void RepairDeskStandIn::ShowMachineBrokenUI(FoodMachineDatasSO& machine) {
    Engine::Log::Info("Repair desk: broken-machine panel asked for " + machine.machineName);
    shownBrokenUI.push_back(machine.foodType);
}

}  // namespace Game
