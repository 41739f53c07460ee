/*
 * Turns the "missions" section of a scene data file into live objects: a MissionsManager, the
 * mission panel, one object per accepted mission and the lists that retarget machine missions.
 * Build indexes the chain by mission id, places the missions of each value group, then the
 * leftovers, and resolves the machine lists from what was made. AddKind turns an entry's kind name
 * into a component, guided by a table that says which selector field the kind reads and how many
 * values it has. The order matters because each step works on what the earlier ones left in two
 * shared maps.
 */
#include "game/scene/MissionsSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/missions/CleanerUpgradeMissions.h"
#include "game/missions/CustomersMissions.h"
#include "game/missions/CustomizeAreaMission.h"
#include "game/missions/DiningUpgradeMission.h"
#include "game/missions/DriveThruUpgradeMissions.h"
#include "game/missions/DroneUpgradeMissions.h"
#include "game/missions/FoodProductionMachineUpgradeMissions.h"
#include "game/missions/HireManagerAndUpgradeMissions.h"
#include "game/missions/HireWorkersMission.h"
#include "game/missions/MachineMissionsModifier.h"
#include "game/missions/MarketingMissions.h"
#include "game/missions/MechanicMission.h"
#include "game/missions/MissionsManager.h"
#include "game/missions/PackagingWorkerUpgradeMission.h"
#include "game/missions/ParkingUpgradeMission.h"
#include "game/missions/ProduceFoodMission.h"
#include "game/missions/ProductionWorkerMissions.h"
#include "game/missions/SelfOrderMachineMission.h"
#include "game/missions/SettingValueInMissions.h"
#include "game/missions/SleepingStaffsMissions.h"
#include "game/missions/UnlockMachinesMission.h"
#include "game/scene/MissionsPanelSceneBuilder.h"
#include "game/scene/MissionsSceneData.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <map>
#include <string>

namespace Game {
namespace {

// Tells which one field of a MissionChainEntry holds a kind's type: upgradeType, missionType,
// productionType or customizeType. TypeValueOf does the mapping.
enum class MissionSelector { Upgrade, Mission, Production, Customize };

struct MissionKindShape {
    std::string_view name;
    MissionSelector selector;
    // Valid selectors run from 0 to values - 1, so a kind with 3 accepts 0, 1 and 2.
    int values;
};

// Each name here also has a branch in AddKind, and a new kind needs both. Without a row
// TypeValueOf gives -1 and AddKind returns null; with a row but no branch AddKind falls through
// its comparisons and returns null as well. The counts have to follow the selector enums of the
// mission classes, as nothing here derives them.
constexpr MissionKindShape MissionKindShapes[] = {
    {"CleanerUpgradeMissions", MissionSelector::Upgrade, 2},
    {"CustomersMissions", MissionSelector::Mission, 3},
    {"CustomizeAreaMission", MissionSelector::Customize, 2},
    {"DiningUpgradeMission", MissionSelector::Upgrade, 3},
    {"DriveThruUpgradeMissions", MissionSelector::Upgrade, 2},
    {"DroneUpgradeMissions", MissionSelector::Upgrade, 3},
    {"FoodProductionMachineUpgradeMissions", MissionSelector::Upgrade, 6},
    {"HireManagerAndUpgradeMissions", MissionSelector::Mission, 2},
    {"HireWorkersMission", MissionSelector::Upgrade, 5},
    {"MarketingMissions", MissionSelector::Mission, 5},
    {"MechanicMission", MissionSelector::Upgrade, 3},
    {"PackagingWorkerUpgradeMission", MissionSelector::Upgrade, 3},
    {"ParkingUpgradeMission", MissionSelector::Upgrade, 1},
    {"ProduceFoodMission", MissionSelector::Production, 2},
    {"ProductionWorkerMissions", MissionSelector::Upgrade, 3},
    {"SelfOrderMachineMission", MissionSelector::Upgrade, 1},
    {"SleepingStaffsMissions", MissionSelector::Mission, 1},
    {"UnlockMachinesMission", MissionSelector::Upgrade, 1},
};

// Linear search by exact, case-sensitive name. The result points into the static table, so it
// stays valid after the call; null means the kind is unknown.
const MissionKindShape* MissionKindShapeOf(std::string_view kind) {
    for (const MissionKindShape& shape : MissionKindShapes)
        if (shape.name == kind) return &shape;
    return nullptr;
}

// Adds a Kind component and sets its selector through a member pointer. Selector is deduced from
// that pointer, so each class keeps its own enum type while callers pass a plain int. The value is
// cast unchecked, which is why AddKind tests the range first.
template <class Kind, class Selector>
MissionKind* AddMissionKindWith(Engine::GameObject& object, Selector Kind::*selector, int value) {
    Kind& kind = object.AddComponent<Kind>();
    kind.*selector = static_cast<Selector>(value);
    return &kind;
}

}  // namespace

int MissionsSceneBuilder::TypeValueCount(std::string_view kind) {
    const MissionKindShape* shape = MissionKindShapeOf(kind);
    return shape != nullptr ? shape->values : 0;
}

// An unknown kind gives -1, the same value an unset selector has, so AddKind covers both with one
// test.
int MissionsSceneBuilder::TypeValueOf(const MissionChainEntry& entry) {
    const MissionKindShape* shape = MissionKindShapeOf(entry.kind);
    if (shape == nullptr) return -1;
    switch (shape->selector) {
        case MissionSelector::Upgrade: return entry.upgradeType;
        case MissionSelector::Mission: return entry.missionType;
        case MissionSelector::Production: return entry.productionType;
        case MissionSelector::Customize: return entry.customizeType;
    }
    return -1;
}

MissionKind* MissionsSceneBuilder::AddKind(Engine::GameObject& object, const MissionChainEntry& entry) {
    const int type = TypeValueOf(entry);
    // Tested before any component is added, so a refused entry leaves the object without a mission
    // component. HireWorkersMission has 5 values: type 4 passes, while 5 and the unset -1 return
    // null.
    if (type < 0 || type >= TypeValueCount(entry.kind)) return nullptr;
    const std::string_view k = entry.kind;
    MissionKind* made = nullptr;
    if (k == "CleanerUpgradeMissions") made = AddMissionKindWith(object, &CleanerUpgradeMissions::upgradeType, type);
    else if (k == "CustomersMissions") made = AddMissionKindWith(object, &CustomersMissions::missionType, type);
    else if (k == "CustomizeAreaMission") {
        // The helper returns the base pointer, and customizeArea belongs to the derived class. The
        // downcast needs no check because the component was created as this class in the same
        // expression.
        auto* kind = static_cast<CustomizeAreaMission*>(AddMissionKindWith(object, &CustomizeAreaMission::customizeType, type));
        kind->customizeArea = static_cast<CustomizeAreaMission::CustomizeArea>(entry.customizeArea);
        made = kind;
    } else if (k == "DiningUpgradeMission") made = AddMissionKindWith(object, &DiningUpgradeMission::upgradeType, type);
    else if (k == "DriveThruUpgradeMissions") made = AddMissionKindWith(object, &DriveThruUpgradeMissions::upgradeType, type);
    else if (k == "DroneUpgradeMissions") made = AddMissionKindWith(object, &DroneUpgradeMissions::upgradeType, type);
    else if (k == "FoodProductionMachineUpgradeMissions") {
        auto* kind = static_cast<FoodProductionMachineUpgradeMissions*>(
            AddMissionKindWith(object, &FoodProductionMachineUpgradeMissions::upgradeType, type));
        // A second value beside the selector. It has no range test here, so the data must hold a
        // valid FoodType.
        kind->foodType = static_cast<FoodType>(entry.foodType);
        made = kind;
    } else if (k == "HireManagerAndUpgradeMissions") {
        auto* kind = static_cast<HireManagerAndUpgradeMissions*>(
            AddMissionKindWith(object, &HireManagerAndUpgradeMissions::missionType, type));
        // Taken as it stands, like foodType above; only the selector has been range checked.
        kind->managerTypes = static_cast<ManagerTypes>(entry.managerTypes);
        made = kind;
    } else if (k == "HireWorkersMission") made = AddMissionKindWith(object, &HireWorkersMission::upgradeType, type);
    else if (k == "MarketingMissions") made = AddMissionKindWith(object, &MarketingMissions::missionType, type);
    else if (k == "MechanicMission") made = AddMissionKindWith(object, &MechanicMission::upgradeType, type);
    else if (k == "PackagingWorkerUpgradeMission") made = AddMissionKindWith(object, &PackagingWorkerUpgradeMission::upgradeType, type);
    else if (k == "ParkingUpgradeMission") made = AddMissionKindWith(object, &ParkingUpgradeMission::upgradeType, type);
    else if (k == "ProduceFoodMission") {
        auto* kind = static_cast<ProduceFoodMission*>(AddMissionKindWith(object, &ProduceFoodMission::productionType, type));
        kind->foodType = static_cast<FoodType>(entry.foodType);
        made = kind;
    } else if (k == "ProductionWorkerMissions") made = AddMissionKindWith(object, &ProductionWorkerMissions::upgradeType, type);
    else if (k == "SelfOrderMachineMission") made = AddMissionKindWith(object, &SelfOrderMachineMission::upgradeType, type);
    else if (k == "SleepingStaffsMissions") made = AddMissionKindWith(object, &SleepingStaffsMissions::missionType, type);
    else if (k == "UnlockMachinesMission") {
        auto* kind = static_cast<UnlockMachinesMission*>(AddMissionKindWith(object, &UnlockMachinesMission::upgradeType, type));
        kind->foodType = static_cast<FoodType>(entry.foodType);
        made = kind;
    }
    // Shared by all kinds, so it is done once after the branch has chosen the class. It is skipped
    // when no branch matched.
    if (made != nullptr) {
        made->missionDatas = entry.record;
        made->missionIcon = entry.icon;
    }
    return made;
}

void MissionsSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    // The byId map below points into data.chain, so the chain must not be resized or reordered
    // while missions are being placed.
    MissionsSceneData data;
    // Without the section no manager, panel or mission object is made.
    if (!file.ReadSection("missions", data)) return;
    Engine::GameObject& root = scene.CreateGameObject("Missions");
    auto& chain = root.AddComponent<MissionsManager>();
    chain.missionReavelTime = data.missionReavelTime;
    MissionsPanelSceneBuilder::Build(root, hud, data, chain);

    // Chain entries not placed yet, by id. Each successful placement removes its id, so the pass
    // after the groups works on what remains here.
    std::map<std::int32_t, const MissionChainEntry*> byId;
    // emplace keeps the first entry of an id and reports false for a later one, so a duplicate is
    // logged and never placed.
    for (const MissionChainEntry& entry : data.chain)
        if (!byId.emplace(entry.record.missionID, &entry).second)
            Engine::Log::Error("Missions: id " + std::to_string(entry.record.missionID) + " is authored twice; the first kept");
    // Missions placed so far, by id; pick reads it to resolve the machine lists.
    std::map<std::int32_t, MissionKind*> made;
    // Makes one mission's object under parent and registers it with the manager, the panel and the
    // made map. An id absent from byId is logged and skipped, whether the chain never had it or an
    // earlier group has already taken it.
    const auto place = [&](Engine::GameObject& parent, std::int32_t id) {
        const auto found = byId.find(id);
        if (found == byId.end()) {
            Engine::Log::Error("Missions: group lists id " + std::to_string(id) + ", which the chain lacks");
            return;
        }
        // Refers to the element of data.chain and not to the map node, so it does not depend on
        // the node that is erased below.
        const MissionChainEntry& entry = *found->second;
        Engine::GameObject& object = SceneBuild::Child(parent, entry.record.missionName);
        MissionKind* kind = AddKind(object, entry);
        if (kind == nullptr) {
            Engine::Log::Error("Missions: id " + std::to_string(id) + " has an unknown kind or type (" + entry.kind + ")");
            return;
        }
        // The manager receives the objects in placement order, not id order: groups [5, 6] and [1]
        // with an ungrouped 3 give 5, 6, 1, 3.
        chain.missionsObjs.emplace_back(&object);
        MissionsPanelSceneBuilder::BindInfo(*kind, entry.info);
        made[id] = kind;
        // Keeps a second group that lists the same id from placing the mission twice.
        byId.erase(found);
    };
    for (const MissionValueGroup& group : data.valueGroups) {
        // Built inactive: the multipliers are set when the group is enabled,
        // once its children and values are in place.
        Engine::GameObject& object = SceneBuild::Child(root, "Missions from " + std::to_string(group.startId));
        object.SetActive(false);
        for (std::int32_t id : group.missions) place(object, id);
        auto& values = object.AddComponent<SettingValueInMissions>();
        values.canUpdate = group.canUpdate;
        values.startId = group.startId;
        object.SetActive(true);
    }
    if (!byId.empty()) {
        Engine::Log::Warning("Missions: " + std::to_string(byId.size()) + " missions are in no group; their values stay as authored");
        // The ids are copied first because place erases from byId, which would invalidate the
        // iterator of a loop running over the map itself. They come out in ascending order.
        std::vector<std::int32_t> rest;
        for (const auto& [id, entry] : byId) rest.push_back(id);
        for (std::int32_t id : rest) place(root, id);
    }

    auto& modifier = root.AddComponent<MachineMissionsModifier>();
    // Resolves ids to missions of one class and keeps their order. Kind is deduced from the output
    // list, and dynamic_cast gives null for a mission of another class, so a missing id and one of
    // the wrong kind are both logged and left out.
    const auto pick = [&made]<class Kind>(const std::vector<std::int32_t>& ids, std::vector<Engine::Ref<Kind>>& out) {
        for (std::int32_t id : ids) {
            const auto found = made.find(id);
            Kind* kind = found != made.end() ? dynamic_cast<Kind*>(found->second) : nullptr;
            if (kind != nullptr) out.emplace_back(kind);
            else Engine::Log::Error("Missions: the machine retargeting lists id " + std::to_string(id) + " of another kind");
        }
    };
    // These lists can be resolved only now, when the groups and the leftovers have filled the made
    // map.
    const MachineMissionsModifierData& lists = data.machineMissionsModifier;
    pick(lists.burgerProduceFoodMissions, modifier.burgerProduceFoodMissions);
    pick(lists.friesProduceFoodMission, modifier.friesProduceFoodMission);
    pick(lists.drinkProduceFoodMissions, modifier.drinkProduceFoodMissions);
    pick(lists.burgerProductionMachineUpgradeMissions, modifier.burgerProductionMachineUpgradeMissions);
    pick(lists.friesProductionMachineUpgradeMissions, modifier.friesProductionMachineUpgradeMissions);
    pick(lists.drinkProductionMachineUpgradeMissions, modifier.drinkProductionMachineUpgradeMissions);
}

}  // namespace Game
