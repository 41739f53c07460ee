/*
 * Answers for three dining missions whose data lives in different places: seats come from the
 * seats manager, eating time and earning from the save. OwnerList follows the same split, with the
 * customer manager holding the lists of the two saved levels.
 */
#include "game/missions/DiningUpgradeMission.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/SeatsManager.h"

namespace Game {

bool DiningUpgradeMission::ReadStanding() {
    // Tested for null in each case that uses it, not up front, because seat missions can be
    // answered without a save.
    const AllSaveDatas* save = Save();
    switch (upgradeType) {
        case UpgradeType::SeatUnlock: {
            const SeatsManager* seats = SeatsManager::Instance();
            return seats != nullptr && seats->CheckAllSeatsUnlocked();
        }
        case UpgradeType::EatingTimeUpgrade:
            return save != nullptr && LevelReached(save->customerEatingSpeedData.eatingSpeedUpgradeDatas.level);
        case UpgradeType::EarningUpgrade:
            return save != nullptr && LevelReached(save->customerEarningDatas.earningDatas.level);
    }
    return false;
}

MissionKind::MissionList* DiningUpgradeMission::OwnerList() {
    switch (upgradeType) {
        case UpgradeType::SeatUnlock: {
            SeatsManager* seats = SeatsManager::Instance();
            return seats != nullptr ? &seats->seatUnlockMissions : nullptr;
        }
        // Both types share the manager lookup, and the conditional below tells them apart. A
        // further type added to this case would get the earning list.
        case UpgradeType::EatingTimeUpgrade:
        case UpgradeType::EarningUpgrade: {
            CustomerDataManager* customers = CustomerDataManager::Instance();
            if (customers == nullptr) return nullptr;
            return upgradeType == UpgradeType::EatingTimeUpgrade ? &customers->customerEatingTimeUpgradeMissions
                                                                 : &customers->customerEarningUpgradeMissions;
        }
    }
    return nullptr;
}

}  // namespace Game
