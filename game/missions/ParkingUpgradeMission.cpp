/*
 * Measures a parking mission by asking ParkingManager whether all slots are unlocked, not by a
 * count of its own. Without a manager it is not done and has no list.
 */
#include "game/missions/ParkingUpgradeMission.h"

#include "game/customers/ParkingManager.h"

namespace Game {

bool ParkingUpgradeMission::ReadStanding() {
    if (upgradeType != UpgradeType::SpotUnlock) return false;
    const ParkingManager* owner = ParkingManager::Instance();
    return owner != nullptr && owner->CheckAllSlotsUnlocked();
}

MissionKind::MissionList* ParkingUpgradeMission::OwnerList() {
    if (upgradeType != UpgradeType::SpotUnlock) return nullptr;
    ParkingManager* owner = ParkingManager::Instance();
    return owner != nullptr ? &owner->spotUnlockMissions : nullptr;
}

}  // namespace Game
