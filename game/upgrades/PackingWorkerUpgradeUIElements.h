#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/packing/PackingAreaDataManager.h"
#include "game/upgrades/HireWorkersUIElementsContainer.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The packers' speed and rest rows and the hires of the three packer kinds,
// for cash, gems or a video through the row's hire sub-panel.
class PackingWorkerUpgradeUIElements : public LevelledUpgradeRow {
public:
    enum class UpgradeType { PackingSpeed = 0, Downtime = 1, HireDiningWorkers = 2, HireDriveThruWorkers = 3, HireDroneWorkers = 4 };

    UpgradeType upgradeType = UpgradeType::PackingSpeed;
    Engine::Ref<PackingAreaDataManager> packingAreaDataManager;
    int gemsHireCost = 0;
    Engine::Ref<HireWorkersUIElementsContainer> hireWorkersUIElementsContainer;

    void HireWorkers(bool IsHiredByGems);
    void HireWithGems();
    void HireWithAdClicked();
    Engine::Button* CashBuyButton() const override;

protected:
    UpgradeDatas* Datas() override;
    UpgradeRowDisplay Display() const override;
    void AfterLevelRises() override;
    void CacheAreaManagers() override;
    std::optional<CountedState> CountOf() override;
    std::optional<double> CountedPriceAt(int count) override;
    void RefreshCounted(const CountedState& state, bool sellable) override;
    void AddOneCounted() override { HireWorkers(false); }

private:
    PackagingWorker::WorkerType Kind() const;
    std::string_view GemsCounterKey() const;
};

}  // namespace Game
