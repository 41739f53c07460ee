#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kitchen/managers/ManagerTypes.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class ManagerCharacter;
class SaveDatasManager;
struct ManagerDatas;

// The scene's registry of the managers: their characters by kind, their save
// records, hiring and upgrading with the analytics event and missions.
class ManagersManager : public Engine::Component {
public:
    static inline ManagersManager* managersManager = nullptr;
    static ManagersManager* Instance() { return managersManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;

    Engine::Ref<SaveDatasManager> saveDatasManager;
    // Indexed by ManagerTypes; an entry may be empty in a smaller scene.
    std::vector<Engine::Ref<ManagerCharacter>> managerCharacters;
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
    std::function<void()> AfterUnlockingManagerFTUE;
    std::int32_t targetFoodCountToActivate = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The save record of that kind; null for another value or without a save.
    ManagerDatas* GetManagerDatasWithType(ManagerTypes managerType);
    static ManagerDatas* RecordOf(SaveDatasManager& save, ManagerTypes managerType);
    // "burger" .. "dining_packaging"; "burger" outside 1 to 13.
    static std::string_view AnalyticsName(ManagerTypes managerType);
    ManagerCharacter* Character(ManagerTypes managerType) const;

    // Hires the saved managers: area managers are shown first.
    void EnableUnlockedMangers();
    // Area managers (10 to 13).
    void UnlockOrUpgradeManger(ManagerTypes managerType, std::string_view rvType);
    // Production-machine managers (0 to 9).
    void UnlockOrUpgradeMangerProductionMachine(ManagerTypes managerType, std::string_view rvType,
                                                bool fromMachineUnlockFTUE);
    void FireAnalyticsEvent(std::int32_t level, ManagerTypes managerType, std::string_view rvType);

    bool CheckIfManagerGotHiredWithType(ManagerTypes managerType);
    bool CheckIfAllManagersUnlocked();
    bool CheckIfManagerUnlocked();
    bool CanShowManagerUiPanel(std::int32_t managerIndex);
    bool IsAutoProductionRunning(std::int32_t managerIndex) const;
    std::vector<std::int32_t> GetNonActiveManagerIndices();
    // Shows the managers of the running machines for the offer.
    void ActivateManagerForAlreadyUnlockedMachine();

    // Kinds 5 to 9 and other values have no lists and are ignored.
    void AddManagerHireMissionWithType(bool hire, ManagerTypes managerType, IMissions& mission);
    void RemoveManagerHireMissionWithType(bool hire, ManagerTypes managerType, const IMissions& mission);
    // The hire (true) or upgrade list of that kind; null when it has none.
    MissionList* MissionListOf(bool hire, ManagerTypes managerType);
    void CheckForManagerUpgradeMissions(ManagerTypes managerType);
    void CheckForManagerHireMissions(ManagerTypes managerType);
    static void UpdateMissionProgress(const MissionList& missions);
    // Not called by the game: shows the fries manager once enough food was made.
    void CheckForActivateTempRvManager(ManagerTypes managerType);

private:
    // One hire or upgrade step; null record: nothing happens.
    ManagerDatas* Step(ManagerTypes managerType, std::string_view rvType);
    void AfterStep(ManagerTypes managerType, const ManagerDatas& record);
    bool loggedLevel_ = false;
};

}  // namespace Game
