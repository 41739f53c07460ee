#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customers/ParkingManager.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The car park's decorations, each earning towards the parking fee from its
// first level (the slot unlock is a counted row).
class ParkingUpgradeUiElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType {
        SlotUnlock = 0, ParkingMeter = 1, CarParkingBarrier = 2, SecurityCamera = 3,
        Bushes = 4, LampPost = 5, ChargingPoint = 6, SecurityPost = 7
    };

    UpgradeType upgradeType = UpgradeType::ParkingMeter;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Button> rvButton;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    bool OperationRaisesLevel() const override { return true; }
    void AfterRefresh(UpgradeDatas& data, int level, bool maxed) override;
    bool ShowsMark() const override { return false; }
};

}  // namespace Game
