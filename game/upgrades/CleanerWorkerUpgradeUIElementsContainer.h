#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The cleaners' speed and rest rows (the hire is a counted row).
class CleanerWorkerUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { CleaningSpeed = 0, Downtime = 1, HireCleaners = 2 };

    UpgradeType upgradeType = UpgradeType::CleaningSpeed;
    Engine::Ref<CleanerWorkersManager> cleanerWorkersManager;
    int gemsHireCost = 0;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
