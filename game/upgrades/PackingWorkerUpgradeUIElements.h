#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The packers' speed and rest rows (the hires are counted rows of their own).
class PackingWorkerUpgradeUIElements : public LevelledUpgradeRow {
public:
    enum class UpgradeType { PackingSpeed = 0, Downtime = 1, HireDiningWorkers = 2, HireDriveThruWorkers = 3, HireDroneWorkers = 4 };

    UpgradeType upgradeType = UpgradeType::PackingSpeed;
    Engine::Ref<PackingAreaDataManager> packingAreaDataManager;
    int gemsHireCost = 0;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
