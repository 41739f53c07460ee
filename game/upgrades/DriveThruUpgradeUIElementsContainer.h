/*
 * Declares the levelled row for the drive-thru, which overrides the base row's hooks and leaves
 * pricing, charging and saving to it.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/customers/drivethru/DriveThruCarSpawner.h"
#include "game/kitchen/delivery/DriveThruManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The drive-thru's arrival rate and earning rows.
class DriveThruUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { ArrivalRate = 0, Earning = 1 };

    // Chooses the save record, the wording and the follow-up calls together.
    UpgradeType upgradeType = UpgradeType::ArrivalRate;
    // Looked up by CacheAreaManagers when left unset.
    Engine::Ref<DriveThruCarSpawner> driveThruCarSpawner;
    Engine::Ref<DriveThruManager> driveThruManager;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
