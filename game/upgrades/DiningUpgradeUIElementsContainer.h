#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/SeatsManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The dining area's eating-time and earning rows (the seat unlock is a
// counted row).
class DiningUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { SeatUnlock = 0, EatingTimeUpgrade = 1, EarningUpgrade = 2 };

    UpgradeType upgradeType = UpgradeType::EatingTimeUpgrade;
    Engine::Ref<SeatsManager> seatsManager;
    Engine::Ref<CustomerDataManager> customerDataManager;
    Engine::Ref<Engine::Button> rvButton;
    Engine::Ref<Engine::Button> gemsButton;
    Engine::Ref<Engine::Text> gemsCostText;
    int gemsCost = 0;
    bool IsGemsActive = false;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    bool OperationRaisesLevel() const override { return upgradeType == UpgradeType::EatingTimeUpgrade; }
    bool OperationSaves() const override { return true; }
    void AfterRefresh(UpgradeDatas& data, int level, bool maxed) override;
    void CacheAreaManagers() override;
};

}  // namespace Game
