#pragma once
#include "engine/core/Ref.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The order kiosks' earning and processing rows (the unlock is a counted row).
class OrderMachineUpgradeUiElementContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { MachineUnlock = 0, EarningUpgrade = 1, ProcessingSpeed = 2 };

    UpgradeType upgradeType = UpgradeType::EarningUpgrade;
    Engine::Ref<OrderAndPayMachineManager> orderAndPayMachineManager;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
};

}  // namespace Game
