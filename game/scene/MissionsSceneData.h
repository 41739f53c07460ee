#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/MissionDatas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// What a mission's info button opens: an operation of the panel's
// navigation and its argument.
struct MissionInfoBinding {
    std::string operation;
    std::int32_t argument = 0;

    ENGINE_FIELDS(MissionInfoBinding, operation, argument)
};

// One mission of the chain. Only the type selector of its kind is read;
// the others stay -1.
struct MissionChainEntry {
    std::string kind;
    std::int32_t upgradeType = -1;
    std::int32_t missionType = -1;
    std::int32_t productionType = -1;
    std::int32_t customizeType = -1;
    std::int32_t foodType = 0;
    std::int32_t managerTypes = 0;
    std::int32_t customizeArea = 0;
    std::string icon;
    MissionInfoBinding info;
    MissionDatas record;

    ENGINE_FIELDS(MissionChainEntry, kind, upgradeType, missionType, productionType, customizeType, foodType,
                  managerTypes, customizeArea, icon, info, record)
};

// A group of missions whose cash multiplier falls with their chain position.
struct MissionValueGroup {
    std::int32_t startId = 0;
    bool canUpdate = false;
    std::vector<std::int32_t> missions;

    ENGINE_FIELDS(MissionValueGroup, startId, canUpdate, missions)
};

struct MachineMissionsModifierData {
    std::vector<std::int32_t> burgerProduceFoodMissions;
    std::vector<std::int32_t> friesProduceFoodMission;
    std::vector<std::int32_t> drinkProduceFoodMissions;
    std::vector<std::int32_t> burgerProductionMachineUpgradeMissions;
    std::vector<std::int32_t> friesProductionMachineUpgradeMissions;
    std::vector<std::int32_t> drinkProductionMachineUpgradeMissions;

    ENGINE_FIELDS(MachineMissionsModifierData, burgerProduceFoodMissions, friesProduceFoodMission,
                  drinkProduceFoodMissions, burgerProductionMachineUpgradeMissions,
                  friesProductionMachineUpgradeMissions, drinkProductionMachineUpgradeMissions)
};

struct MissionsSceneData {
    std::int32_t missionReavelTime = 300;
    std::vector<MissionChainEntry> chain;
    std::vector<MissionValueGroup> valueGroups;
    MachineMissionsModifierData machineMissionsModifier;

    ENGINE_FIELDS(MissionsSceneData, missionReavelTime, chain, valueGroups, machineMissionsModifier)
};

}  // namespace Game
