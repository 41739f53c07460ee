#pragma once
#include "engine/core/Ref.h"
#include "game/customers/OrderAndPayMachineManager.h"
#include "engine/ui/Button.h"
#include "game/upgrades/LevelledUpgradeRow.h"
#include "game/upgrades/rv/RvVideoRequest.h"

namespace Game {

// The order kiosks' earning and processing rows and the kiosk unlock, which a
// video also pays for.
class OrderMachineUpgradeUiElementContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { MachineUnlock = 0, EarningUpgrade = 1, ProcessingSpeed = 2 };

    UpgradeType upgradeType = UpgradeType::EarningUpgrade;
    Engine::Ref<OrderAndPayMachineManager> orderAndPayMachineManager;
    Engine::Ref<Engine::Button> rvButton;

    // Adds a kiosk (named so).
    void UnlockSeatWithRVButtonClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);
    void AddMachineAfterWatchingAds();

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
    std::optional<CountedState> CountOf() override;
    std::optional<double> CountedPriceAt(int count) override;
    void RefreshCounted(const CountedState& state, bool sellable) override;
    void AddOneCounted() override;

private:
    RvVideoRequest video_;
};

}  // namespace Game
