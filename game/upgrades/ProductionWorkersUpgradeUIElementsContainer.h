/*
 * Declares one row class for three upgrades, told apart by upgradeType, which supplies its save
 * record, display and follow-up step to the base class through overrides.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/runners/ProductionWorkersManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The food runners' speed, rest and capacity rows.
class ProductionWorkersUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { DeliverySpeed = 0, Downtime = 1, Capacity = 2 };

    UpgradeType upgradeType = UpgradeType::DeliverySpeed;
    // May be empty, in which case the mission checks are skipped.
    Engine::Ref<ProductionWorkersManager> productionWorkersManager;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
