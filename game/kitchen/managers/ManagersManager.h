#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/managers/ManagerTypes.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

class SaveDatasManager;
struct ManagerDatas;

// The managers' registry as far as the missions need it: the save records,
// whether they are hired, and the hire and upgrade lists of the kinds that
// have them. The hiring flow and the characters grow it when they come.
class ManagersManager : public Engine::Component {
public:
    static inline ManagersManager* managersManager = nullptr;
    static ManagersManager* Instance() { return managersManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;

    Engine::Ref<SaveDatasManager> saveDatasManager;
    MissionList burgerManagerHireMissions;
    MissionList friesManagerHireMissions;
    MissionList sodaManagerHireMissions;
    MissionList donutManagerHireMissions;
    MissionList pizzaManagerHireMissions;
    MissionList cleanerManagerHireMissions;
    MissionList diningManagerHireMissions;
    MissionList driveThruManagerHireMissions;
    MissionList droneManagerHireMissions;
    MissionList burgerManagerUpgradeMissions;
    MissionList friesManagerUpgradeMissions;
    MissionList sodaManagerUpgradeMissions;
    MissionList donutManagerUpgradeMissions;
    MissionList pizzaManagerUpgradeMissions;
    MissionList cleanerManagerUpgradeMissions;
    MissionList diningManagerUpgradeMissions;
    MissionList driveThruManagerUpgradeMissions;
    MissionList droneManagerUpgradeMissions;

    void Awake() override;
    void OnDestroy() override;

    // The save record of that kind; null for another value or without a save.
    ManagerDatas* GetManagerDatasWithType(ManagerTypes managerType);
    bool CheckIfManagerGotHiredWithType(ManagerTypes managerType);
    bool CheckIfAllManagersUnlocked();
    // Kinds 5 to 9 and other values have no lists and are ignored.
    void AddManagerHireMissionWithType(bool hire, ManagerTypes managerType, IMissions& mission);
    void RemoveManagerHireMissionWithType(bool hire, ManagerTypes managerType, const IMissions& mission);
    // The hire (true) or upgrade list of that kind; null when it has none.
    MissionList* MissionListOf(bool hire, ManagerTypes managerType);
};

}  // namespace Game
