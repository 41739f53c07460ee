/*
 * Declares one row class that serves three kinds of cleaner upgrade, chosen by upgradeType. The
 * kind decides whether the row follows the levelled hooks or the counted ones.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"
#include "game/upgrades/HireWorkersUIElementsContainer.h"
#include "game/upgrades/LevelledUpgradeRow.h"

namespace Game {

// The cleaners' speed and rest rows and the cleaner hire, for cash, gems or a
// video through the row's hire sub-panel.
class CleanerWorkerUpgradeUIElementsContainer : public LevelledUpgradeRow {
public:
    enum class UpgradeType { CleaningSpeed = 0, Downtime = 1, HireCleaners = 2 };

    UpgradeType upgradeType = UpgradeType::CleaningSpeed;
    // An assigned manager is kept; CacheAreaManagers looks one up only when this is empty.
    Engine::Ref<CleanerWorkersManager> cleanerWorkersManager;
    // Gems for the next hire, 25 per cleaner already hired; recomputed on refresh and before
    // payment.
    int gemsHireCost = 0;
    Engine::Ref<HireWorkersUIElementsContainer> hireWorkersUIElementsContainer;

    void HireCleaners();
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
    // Adds the cleaner without charging.
    void AddOneCounted() override { HireCleaners(); }
};

}  // namespace Game
