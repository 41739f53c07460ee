/*
 * Declares the levelled row for a single food machine, with its hooks into the base row and the
 * lookup of the machine's record.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/core/save/FoodType.h"
#include "game/kitchen/FoodProductionManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// One food machine's speed, earning and reliability rows.
class FoodProductionMachineUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { ProductionSpeed = 0, EaringsForProduction = 1, MachineReliabilty = 2 };

    UpgradeType upgradeType = UpgradeType::ProductionSpeed;
    // Together with upgradeType this decides which record is sold; a row left unset acts on the
    // burger machine.
    FoodType foodTypeOfThisUI = FoodType::Burger;
    Engine::Ref<FoodProductionManager> foodProductionManager;

    FoodMachineDatasSO* GetThisMachineData() const;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
