#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customers/ParkingManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The car park's decorations, each earning towards the parking fee from its
// first level, and the slot unlock, whose video offer takes the buy button's
// place while the next slot is unaffordable.
class ParkingUpgradeUiElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType {
        SlotUnlock = 0, ParkingMeter = 1, CarParkingBarrier = 2, SecurityCamera = 3,
        Bushes = 4, LampPost = 5, ChargingPoint = 6, SecurityPost = 7
    };

    UpgradeType upgradeType = UpgradeType::ParkingMeter;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Button> rvButton;

    void UpgradeOrBuyButtonClicked() override;
    void UnlockParkingSlotWithRVButtonClicked();

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    bool OperationRaisesLevel() const override { return true; }
    void AfterRefresh(UpgradeDatas& data, int level, bool maxed) override;
    bool ShowsMark() const override { return false; }
    std::optional<CountedState> CountOf() override;
    std::optional<double> CountedPriceAt(int count) override;
    void RefreshCounted(const CountedState& state, bool sellable) override;
    void AddOneCounted() override;

private:
    // The first unlock adds its three slots one after another; meanwhile the row sells nothing.
    static bool FirstSlotsOpening();
};

}  // namespace Game
