/*
 * Declares an upgrade row of a single kind that feeds its save record, display and after-level
 * step to LevelledUpgradeRow through overrides.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The packing area's earning row.
class PackingUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { Earning = 0 };

    UpgradeType upgradeType = UpgradeType::Earning;
    // CacheAreaManagers fills this only while it is empty, so a reference set earlier is kept.
    Engine::Ref<PackingAreaDataManager> packingAreaDataManager;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
