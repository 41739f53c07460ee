#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The drones' speed and earning rows (the hire is a counted row).
class DroneUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { DeliverySpeed = 0, Earning = 1, HireDrones = 2 };

    UpgradeType upgradeType = UpgradeType::DeliverySpeed;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
