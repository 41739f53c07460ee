/*
 * Serves wake-up missions, whose list is kept by SleepingCharacterManager.
 */
#include "game/missions/SleepingStaffsMissions.h"

#include "game/kitchen/managers/ManagersManager.h"
#include "game/kitchen/rest/SleepingCharacterManager.h"

namespace Game {

bool SleepingStaffsMissions::ReadStanding() {
    if (missionType != MissionType::WakeUp) return false;
    ManagersManager* managers = ManagersManager::Instance();
    // Either condition is enough: with all managers unlocked, a mission at 2 of 5 is already done.
    // Without a managers object only the count decides.
    return (managers != nullptr && managers->CheckIfAllManagersUnlocked()) || missionDatas.currentValue >= missionDatas.toValue;
}

MissionKind::MissionList* SleepingStaffsMissions::OwnerList() {
    if (missionType != MissionType::WakeUp) return nullptr;
    SleepingCharacterManager* owner = SleepingCharacterManager::Instance();
    return owner != nullptr ? &owner->wakeUpMissions : nullptr;
}

}  // namespace Game
