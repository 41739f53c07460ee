#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customers/CustomerDataManager.h"
#include "game/customers/SeatsManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"
#include "game/upgrades/rv/RvVideoRequest.h"

namespace Game {

// The dining area's eating-time and earning rows and the seat unlock, which
// also takes gems or a video: the two offers take turns, one per opening.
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

    void OnEnable() override;
    void OnDisable() override;

    void SwitchRvAndGemsButton();
    void ManageGemsButtonActive();
    void UnlockSeatWithByGemsButtonClicked();
    void UnlockSeatWithRVButtonClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    bool OperationRaisesLevel() const override { return upgradeType == UpgradeType::EatingTimeUpgrade; }
    bool OperationSaves() const override { return true; }
    void AfterRefresh(UpgradeDatas& data, int level, bool maxed) override;
    void CacheAreaManagers() override;
    std::optional<CountedState> CountOf() override;
    std::optional<double> CountedPriceAt(int count) override;
    void RefreshCounted(const CountedState& state, bool sellable) override;
    void AddOneCounted() override;

private:
    // The shown cash price becomes the next seat's base; a free seat keeps the old base.
    void UnlockSeatAtShownPrice();

    Engine::Subscription gemsSubscription_;
    RvVideoRequest video_;
};

}  // namespace Game
