#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/customers/MarketingManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The marketing panel's customer-flow row: both spawn intervals in one label,
// and no HUD mark.
class MarketingCustomerFlowUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { CustomerFlow = 0 };

    UpgradeType upgradeType = UpgradeType::CustomerFlow;
    Engine::Ref<MarketingManager> marketingManager;
    Engine::Ref<Engine::Text> customerFlowText;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void AfterRefresh(UpgradeDatas& data, int level, bool maxed) override;
    bool ShowsMark() const override { return false; }
    void CacheAreaManagers() override;
};

}  // namespace Game
