/*
 * Ties a manager mission to the ManagersManager. The standing check reads either the hired state
 * or the stored level for managerTypes, and joining or leaving goes through the manager's own
 * calls, not through the list itself. missionType picks the side in each method, and without a
 * ManagersManager the mission reads as unmet and has no list.
 */
#include "game/missions/HireManagerAndUpgradeMissions.h"

#include "game/core/save/ManagerDatas.h"
#include "game/kitchen/managers/ManagersManager.h"

namespace Game {

bool HireManagerAndUpgradeMissions::ReadStanding() {
    ManagersManager* owner = ManagersManager::Instance();
    if (owner == nullptr) return false;
    switch (missionType) {
        case MissionType::Hire: return owner->CheckIfManagerGotHiredWithType(managerTypes);
        case MissionType::Upgrade: {
            const ManagerDatas* record = owner->GetManagerDatasWithType(managerTypes);
            return record != nullptr && LevelReached(record->currentLevel);
        }
    }
    return false;
}

MissionKind::MissionList* HireManagerAndUpgradeMissions::OwnerList() {
    ManagersManager* owner = ManagersManager::Instance();
    if (owner == nullptr) return nullptr;
    // Any other value must stop here, since the comparison below would turn it into an upgrade
    // mission.
    if (missionType != MissionType::Hire && missionType != MissionType::Upgrade) return nullptr;
    return owner->MissionListOf(missionType == MissionType::Hire, managerTypes);
}

bool HireManagerAndUpgradeMissions::Join() {
    // A non-null list also proves that the manager exists, which is why the next line uses
    // Instance() without a check.
    if (OwnerList() == nullptr) return false;
    ManagersManager::Instance()->AddManagerHireMissionWithType(missionType == MissionType::Hire, managerTypes, *this);
    return true;
}

void HireManagerAndUpgradeMissions::Leave() {
    if (ManagersManager* owner = ManagersManager::Instance())
        owner->RemoveManagerHireMissionWithType(missionType == MissionType::Hire, managerTypes, *this);
}

}  // namespace Game
