#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/EconomyManager.h"
#include "game/core/IExclamationOrUpgradeMark.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/ValuesCalculator.h"
#include "game/core/save/UpgradeDatas.h"
#include "game/upgrades/UpgradeUIElementWithProgressBar.h"

namespace Game {

// How a row shows its value; see the row classes for which uses which.
enum class UpgradeValueKind { Earning, EarningFromZero, FallingTime, RisingTime, Items, Reliability };
enum class UpgradeLevelFormat { Dot, NoDot, Colored };

struct UpgradeRowDisplay {
    UpgradeValueKind kind = UpgradeValueKind::Earning;
    UpgradeLevelFormat levelFormat = UpgradeLevelFormat::Dot;
    UpgradeLevelFormat levelFormatAtMax = UpgradeLevelFormat::Dot;
    bool plusOnTo = false;        // falling time: "+" before the next value
    bool maxShowsNext = false;    // falling time at the maximum: the next value, not the current one
    float fixedStep = 0.0f;       // falling time: this step in place of toIncreaseValue when set
};

// The behaviour every row that upgrades one levelled save value shares: the
// refresh from the save, the price, the purchase and the HUD mark answer. A
// row class says which record its member upgrades, how it is shown and what
// its area's manager does once the level rises.
class LevelledUpgradeRow : public Engine::Component, public IExclamationOrUpgradeMark {
public:
    Engine::Ref<UpgradeUIElementWithProgressBar> upgradeUIElementWithProgressBar;
    double costOfThisButton = 0;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<ValuesCalculator> valuesCalculator;
    bool costCalculator = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void UpdateUIElements();
    virtual void UpgradeOrBuyButtonClicked();
    bool CheckIfNeedToShowMark() override;

    // Members that add one more of a countable thing (a seat, a kiosk, a
    // worker) rather than raise a level.
    bool IsCounted() {
        // A row whose panel never opened has not cached its managers yet.
        CacheShared();
        return CountOf().has_value();
    }
    // A counted member's next price while one more can be bought and its mark
    // may show; nullopt otherwise.
    std::optional<double> NextCountedPrice();
    // The button that buys the member for cash.
    virtual Engine::Button* CashBuyButton() const;

    // The value's printed form: single precision rounded to cents, shortest text.
    static std::string ValueText(float value);
    // The price as stored and charged: widened to double, rounded to cents, ties to even.
    static double RoundedPrice(float price);

protected:
    // The record of the row's member in the save; nullptr for a member this
    // row does not upgrade (or no save).
    virtual UpgradeDatas* Datas() = 0;
    virtual UpgradeRowDisplay Display() const = 0;
    // The area's work once the level rises (missions, effect).
    virtual void AfterLevelRises() = 0;
    // Rows whose area operation raises the level itself.
    virtual bool OperationRaisesLevel() const { return false; }
    // Rows whose area operation requests the save itself.
    virtual bool OperationSaves() const { return false; }
    virtual double PriceOf(const UpgradeDatas& data) const;
    // Labels beyond the common ones (titles, debug lines, stored values).
    virtual void AfterRefresh(UpgradeDatas&, int /*level*/, bool /*maxed*/) {}
    virtual bool ShowsMark() const { return true; }
    virtual void CacheAreaManagers() {}

    struct CountedState {
        int count = 0;
        int total = 0;
    };
    // The count N and total T of a counted member; nullopt for a levelled one.
    virtual std::optional<CountedState> CountOf() { return std::nullopt; }
    // The price of the next one at count `count`; nullopt when the table has none.
    virtual std::optional<double> CountedPriceAt(int /*count*/) { return std::nullopt; }
    // The labels and buttons of a counted member; `sellable` is N < T with a price.
    virtual void RefreshCounted(const CountedState& /*state*/, bool /*sellable*/) {}
    // One more, after the cash charge.
    virtual void AddOneCounted() {}
    // Below the total with a price; stores the price in costOfThisButton.
    bool CountedSellable(const CountedState& state);
    // The unlock rows' labels: "N word" to "N+1 word", the level label, the bar and the price or "MAX".
    void WriteUnlockLabels(const CountedState& state, std::string_view word, bool plainLevelBelowTotal, bool sellable);

    void WriteValueLabels(const UpgradeDatas& data, int level, bool maxed);
    void WriteLevelLabel(int level, int milestone, bool maxed);
    // The level as shown and acted on: damaged saves are clamped, logged once.
    int EffectiveLevel(const UpgradeDatas& data);
    bool Sellable(const UpgradeDatas& data, int level) const { return data.maxLevel >= 1 && level < data.maxLevel; }
    double Cash() const;
    void RequestSave();

private:
    void CacheShared();

    Engine::Subscription cashSubscription_;
    bool damageLogged_ = false;
    bool shortListLogged_ = false;
};

}  // namespace Game
