/*
 * Judges drone missions by saved levels or, for accepted orders, by the mission's own count.
 */
#include "game/missions/DroneUpgradeMissions.h"

#include "game/core/save/AllSaveDatas.h"
#include "game/customers/drone/DroneDeliveryOrderUIManager.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"

namespace Game {

bool DroneUpgradeMissions::ReadStanding() {
    const AllSaveDatas* save = Save();
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return save != nullptr && LevelReached(save->droneDatas.speedUpgradeDatas.level);
        case UpgradeType::Earning: return save != nullptr && LevelReached(save->droneDatas.earningUpgradeDatas.level);
        // Needs no save, which is why the null test sits in the other cases. A count equal to the
        // target is enough.
        case UpgradeType::AcceptOrder: return missionDatas.currentValue >= missionDatas.toValue;
    }
    return false;
}

MissionKind::MissionList* DroneUpgradeMissions::OwnerList() {
    // Handled first because this list belongs to the order UI manager, so it's found even without
    // a delivery manager.
    if (upgradeType == UpgradeType::AcceptOrder) {
        DroneDeliveryOrderUIManager* orders = DroneDeliveryOrderUIManager::Instance();
        return orders != nullptr ? &orders->OnAcceptingOrderMissions : nullptr;
    }
    DroneDeliveryManager* owner = DroneDeliveryManager::Instance();
    if (owner == nullptr) return nullptr;
    switch (upgradeType) {
        case UpgradeType::DeliverySpeed: return &owner->deliverySpeedUpgradeMissions;
        case UpgradeType::Earning: return &owner->earningUpgradeMissions;
        // Already returned above; listed so that the switch names each type.
        case UpgradeType::AcceptOrder: break;
    }
    return nullptr;
}

}  // namespace Game
