#pragma once
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The mechanic's repair speed and rest rows.
class MechanicUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { RepairSpeed = 0, Downtime = 1 };

    UpgradeType upgradeType = UpgradeType::RepairSpeed;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
};

}  // namespace Game
