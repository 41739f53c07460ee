/*
 * Passes a new food index to groups of missions, depending on which machine was unlocked first.
 * ModifyMission picks the index for each group, and the template helper hands it to the missions
 * one by one.
 */
#include "game/missions/MachineMissionsModifier.h"

#include "game/missions/FoodProductionMachineUpgradeMissions.h"
#include "game/missions/ProduceFoodMission.h"

namespace Game {
namespace {

// Works for both mission classes because each has a ModifyMission that takes the index; empty refs
// are skipped.
template <class Kind>
void RetargetMachineMissions(const std::vector<Engine::Ref<Kind>>& missions, std::int32_t foodIndex) {
    for (const Engine::Ref<Kind>& mission : missions)
        if (Kind* kind = mission.Get()) kind->ModifyMission(foodIndex);
}

}  // namespace

void MachineMissionsModifier::ModifyMission(std::int32_t firstMachineUnlockIndex) {
    // The indexes are fixed positions, not offsets, so a repeated call with the same value passes
    // the same numbers again.
    if (firstMachineUnlockIndex == 1) {
        RetargetMachineMissions(burgerProduceFoodMissions, 1);
        RetargetMachineMissions(friesProduceFoodMission, 0);
        RetargetMachineMissions(burgerProductionMachineUpgradeMissions, 1);
        RetargetMachineMissions(friesProductionMachineUpgradeMissions, 0);
    } else if (firstMachineUnlockIndex == 2) {
        // Three groups shift here: fries take 0, drinks 1 and burgers 2, so no two foods share an
        // index.
        RetargetMachineMissions(burgerProduceFoodMissions, 2);
        RetargetMachineMissions(friesProduceFoodMission, 0);
        RetargetMachineMissions(drinkProduceFoodMissions, 1);
        RetargetMachineMissions(burgerProductionMachineUpgradeMissions, 2);
        RetargetMachineMissions(friesProductionMachineUpgradeMissions, 0);
        RetargetMachineMissions(drinkProductionMachineUpgradeMissions, 1);
    }
}

}  // namespace Game
