#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/delivery/DroneDeliveryManager.h"
#include "engine/ui/Button.h"
#include "game/upgrades/LevelledUpgradeRow.h"
#include "game/upgrades/rv/RvVideoRequest.h"

namespace Game {

// The drones' speed and earning rows and the drone hire, for cash or a video.
class DroneUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { DeliverySpeed = 0, Earning = 1, HireDrones = 2 };

    UpgradeType upgradeType = UpgradeType::DeliverySpeed;
    Engine::Ref<DroneDeliveryManager> droneDeliveryManager;
    Engine::Ref<Engine::Button> adHireButton;

    void HireWithADButtonClicked();
    void OnAdSuccessfullyWatched(bool adAvailable);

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
    // One more drone, up to the most that can be hired; false at the most.
    bool HireOneDrone();

    RvVideoRequest video_;
};

}  // namespace Game
