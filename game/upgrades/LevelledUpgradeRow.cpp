/*
 * Drives one upgrade row: finds what is on sale, writes the labels, and on a tap takes the cash
 * and applies the purchase. A row is counted when CountOf gives a state, and otherwise works on
 * the levelled record from Datas. Subclasses answer these calls, and Display picks the wording.
 * The price travels through costOfThisButton, which a refresh or an affordability check fills and
 * the tap compares and charges. While the row is enabled, cash changes refresh it, unless
 * costCalculator is set.
 */
#include "game/upgrades/LevelledUpgradeRow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/log/Log.h"

namespace Game {

namespace {

// Formats into the caller's buffer: the open panel rewrites these labels
// every refresh, and a colored label is too long for a string's own storage.
using LabelBuffer = std::array<char, 64>;

// "<before>level<after>milestone" into `out`.
std::string_view LevelText(std::string_view before, int level, std::string_view after, int milestone, LabelBuffer& out) {
    // The longest label fits: 18 characters of opening tag, 9 of closing tag and slash, and at
    // most 11 for each number make 49 of 64. Longer text would be cut at the end of the buffer,
    // not written past it.
    char* at = out.data();
    char* const end = out.data() + out.size();
    const auto put = [&at, end](std::string_view part) {
        at = std::copy_n(part.data(), std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(part.size()), end - at), at);
    };
    const auto number = [&at, end](int value) { at = std::to_chars(at, end, value).ptr; };
    put(before);
    number(level);
    put(after);
    number(milestone);
    // The view points into the caller's buffer, so it is valid while that buffer lives and is not
    // reused.
    return std::string_view(out.data(), static_cast<std::size_t>(at - out.data()));
}

std::string_view LevelLabelText(UpgradeLevelFormat format, int level, int milestone, LabelBuffer& out) {
    switch (format) {
        case UpgradeLevelFormat::Dot: return LevelText("Lv.", level, "/", milestone, out);
        case UpgradeLevelFormat::NoDot: return LevelText("Lv", level, "/", milestone, out);
        case UpgradeLevelFormat::Colored: return LevelText("LV.<color=#36A663>", level, "</color>/", milestone, out);
    }
    return {};
}

void SetLabel(const Engine::Ref<Engine::Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

}  // namespace

std::string LevelledUpgradeRow::ValueText(float value) {
    // Rounds to two decimals, with exact halves going to the even digit under the default rounding
    // mode: 0.125 gives 12.5, then 12, and shows as 0.12.
    const double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    char buffer[64];
    // Replaces a negative zero, which would otherwise print as -0; a small value such as -0.001
    // rounds to one.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded);
    return std::string(buffer, result.ptr);
}

// Rounds to hundredths in the same way, 10.125 becoming 10.12. The result is what gets stored,
// shown and charged, so the label and the payment agree.
double LevelledUpgradeRow::RoundedPrice(float price) {
    return std::nearbyint(static_cast<double>(price) * 100.0) / 100.0;
}

// Fills in just the references that are still empty. The refresh, the tap and the checks call it
// again, so a manager that did not exist at Start is picked up later.
void LevelledUpgradeRow::CacheShared() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!economyManager) economyManager = EconomyManager::Instance();
    if (!valuesCalculator) valuesCalculator = ValuesCalculator::Instance();
    CacheAreaManagers();
}

void LevelledUpgradeRow::Start() { CacheShared(); }

void LevelledUpgradeRow::OnEnable() {
    CacheShared();
    // A row with a costCalculator takes neither the cash subscription nor the first refresh from
    // here.
    if (costCalculator) return;
    if (economyManager) {
        Engine::Ref<LevelledUpgradeRow> self(this);
        cashSubscription_ = economyManager->OnCashCountChanged.Subscribe([self] {
            if (self) self->UpdateUIElements();
        });
    }
    UpdateUIElements();
}

// Replacing the handle lets go of the subscription taken in OnEnable.
void LevelledUpgradeRow::OnDisable() { cashSubscription_ = {}; }

double LevelledUpgradeRow::Cash() const {
    // Without a save the row counts as having no cash, so anything with a price above 0 is out of
    // reach.
    return saveDatasManager ? saveDatasManager->allSaveDatas.economyDatas.cash : 0.0;
}

void LevelledUpgradeRow::RequestSave() {
    if (saveDatasManager) saveDatasManager->TriggerSaveData();
}

double LevelledUpgradeRow::PriceOf(const UpgradeDatas& data) const {
    return ValuesCalculator::CalculateCostWithPercentage(data);
}

// Gives a level that is fit for display and leaves the record as it is: 12 of 10 reads as 10, and
// 3 of -2 reads as 0. The warning is logged once per row, as refreshes can be frequent.
int LevelledUpgradeRow::EffectiveLevel(const UpgradeDatas& data) {
    const int upper = std::max(0, data.maxLevel);
    const bool damaged = data.level < 0 || data.level > upper || data.maxLevel < 1;
    if (damaged && !damageLogged_) {
        damageLogged_ = true;
        Engine::Log::Warning("upgrade level " + std::to_string(data.level) + " of maximum " +
                                 std::to_string(data.maxLevel) + " is out of range; shown clamped",
                             name());
    }
    return std::clamp(data.level, 0, upper);
}

void LevelledUpgradeRow::WriteValueLabels(const UpgradeDatas& data, int level, bool maxed) {
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    if (widget == nullptr) return;
    const UpgradeRowDisplay display = Display();
    const float base = static_cast<float>(data.baseValue);
    // A step of 0 in the display settings means the record's own step is used.
    const float inc = display.fixedStep != 0.0f ? display.fixedStep : static_cast<float>(data.toIncreaseValue);
    const auto at = [&](int l) { return static_cast<float>(l); };
    std::string from;
    std::string to;
    switch (display.kind) {
        case UpgradeValueKind::Earning:
        case UpgradeValueKind::EarningFromZero: {
            // A copy carries the clamped level, so the earning formula does not see a damaged one
            // and the record stays unchanged.
            UpgradeDatas shown = data;
            shown.level = level;
            const bool fromZero = display.kind == UpgradeValueKind::EarningFromZero && !maxed;
            const float now = ValuesCalculator::CalculateEarningWithPercentage(shown, false, fromZero);
            const float next = maxed ? now : ValuesCalculator::CalculateEarningWithPercentage(shown, true, fromZero);
            from = "$" + ValueText(now);
            to = "+$" + ValueText(next);
            break;
        }
        case UpgradeValueKind::FallingTime: {
            // Level 1 stands for the base itself. With base 10 and step 0.5, level 3 shows 10 - 2
            // * 0.5 = 9 now and 10 - 3 * 0.5 = 8.5 next.
            const float current = base - at(level - 1) * inc;
            const float next = base - at(level) * inc;
            const std::string plus = display.plusOnTo ? "+" : "";
            if (maxed) {
                const float shown = display.maxShowsNext ? next : current;
                from = ValueText(shown) + "sec";
                to = plus + ValueText(shown) + "sec";
            } else {
                from = ValueText(current) + "sec";
                to = plus + ValueText(next) + "sec";
            }
            break;
        }
        case UpgradeValueKind::RisingTime: {
            const float current = base + at(level - 1) * inc;
            from = ValueText(current) + "sec";
            to = "+" + ValueText(maxed ? current : base + at(level) * inc) + "sec";
            break;
        }
        case UpgradeValueKind::Items: {
            // The current amount is written as one less than the next, whatever the step. With
            // base 1 and step 1, level 3 reads 3 Item and +4 Item.
            const float next = base + at(level) * inc;
            from = ValueText(next - 1.0f) + " Item";
            to = maxed ? from : "+" + ValueText(next) + " Item";
            break;
        }
        case UpgradeValueKind::Reliability: {
            const MachineReliability r = ValuesCalculator::CalculateMachineReliability(level);
            const int b = static_cast<int>(data.baseValue);
            from = std::to_string(r.reliability + b) + " Item";
            to = maxed ? from : "+" + std::to_string(r.reliability + b + r.items) + " Item";
            break;
        }
    }
    SetLabel(widget->fromText, std::move(from));
    SetLabel(widget->toText, std::move(to));
}

void LevelledUpgradeRow::WriteLevelLabel(int level, int milestone, bool maxed) {
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    if (widget == nullptr) return;
    const UpgradeRowDisplay display = Display();
    LabelBuffer buffer;
    SetLabel(widget->levelText, LevelLabelText(maxed ? display.levelFormatAtMax : display.levelFormat, level, milestone, buffer));
}

Engine::Button* LevelledUpgradeRow::CashBuyButton() const {
    const UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    return widget != nullptr ? widget->buyButton.Get() : nullptr;
}

// Empty for rows that show no mark, are not counted or have nothing left to sell. The returned
// price was stored by the CountedSellable call just above.
std::optional<double> LevelledUpgradeRow::NextCountedPrice() {
    if (!ShowsMark()) return std::nullopt;
    CacheShared();
    const std::optional<CountedState> counted = CountOf();
    if (!counted || !CountedSellable(*counted)) return std::nullopt;
    return costOfThisButton;
}

// Besides answering, this stores the next price in costOfThisButton when it returns true, so
// callers must run it before they read the price. With 3 of 5 owned and a list of three prices,
// number 4 has none and the row counts as sold out.
bool LevelledUpgradeRow::CountedSellable(const CountedState& state) {
    if (state.count >= state.total) return false;
    const std::optional<double> price = CountedPriceAt(state.count);
    if (!price) {
        // A table shorter than its total sells nothing beyond its end.
        if (!shortListLogged_) {
            shortListLogged_ = true;
            Engine::Log::Warning("no price for number " + std::to_string(state.count + 1) + " of " +
                                     std::to_string(state.total) + "; shown as MAX",
                                 name());
        }
        return false;
    }
    costOfThisButton = RoundedPrice(static_cast<float>(*price));
    return true;
}

// With 2 of 5 the labels read 2 and 3, each followed by the word; at the total both show the same
// number. On a sale the buy button is left to the caller, which decides whether the cash suffices.
void LevelledUpgradeRow::WriteUnlockLabels(const CountedState& state, std::string_view word, bool plainLevelBelowTotal,
                                           bool sellable) {
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    if (widget == nullptr) return;
    const int n = state.count;
    const int t = state.total;
    const std::string unit(word);
    SetLabel(widget->fromText, std::to_string(n) + unit);
    SetLabel(widget->toText, std::to_string(n < t ? n + 1 : n) + unit);
    const bool plain = plainLevelBelowTotal && n < t;
    LabelBuffer buffer;
    SetLabel(widget->levelText, plain ? LevelText("LV.", n, "/", t, buffer) : LevelLabelText(UpgradeLevelFormat::Colored, n, t, buffer));
    if (sellable) {
        widget->UpdateProgressBar(n, t, 0, false);
        SetLabel(widget->costText, ValuesCalculator::GetFormattedEconomyValue(costOfThisButton, true));
    } else {
        // Passing the count as its own maximum covers a list that ends early, where the count is
        // still below the total.
        widget->UpdateProgressBar(n, n, 0, true);
        SetLabel(widget->costText, "MAX");
        if (widget->buyButton) widget->buyButton->SetInteractable(false);
    }
}

void LevelledUpgradeRow::UpdateUIElements() {
    CacheShared();
    if (const std::optional<CountedState> counted = CountOf()) {
        // The sellable check runs before RefreshCounted is entered, so the price is current when
        // the subclass writes it.
        RefreshCounted(*counted, CountedSellable(*counted));
        return;
    }
    UpgradeDatas* data = Datas();
    UpgradeUIElementWithProgressBar* widget = upgradeUIElementWithProgressBar.Get();
    if (data == nullptr || widget == nullptr) return;
    const int level = EffectiveLevel(*data);
    const int upper = std::max(0, data->maxLevel);
    // From here on, maxed means that Sellable refused, and the labels, the bar and the button all
    // follow that one answer.
    const bool maxed = !Sellable(*data, level);
    const int milestone = ValuesCalculator::GetMaxLevel(level, upper);
    const int previous = ValuesCalculator::GetPreviousMaxLevel(level, upper);
    WriteValueLabels(*data, level, maxed);
    WriteLevelLabel(level, milestone, maxed);
    widget->UpdateProgressBar(level, milestone, previous, maxed);
    if (maxed) {
        SetLabel(widget->costText, "MAX");
        if (widget->buyButton) widget->buyButton->SetInteractable(false);
    } else {
        costOfThisButton = RoundedPrice(static_cast<float>(PriceOf(*data)));
        SetLabel(widget->costText, ValuesCalculator::GetFormattedEconomyValue(costOfThisButton, true));
        if (widget->buyButton) widget->buyButton->SetInteractable(costOfThisButton <= Cash());
    }
    AfterRefresh(*data, level, maxed);
}

// Applies one purchase. Each path checks that something is on sale and affordable before it
// charges, and refreshes the row at the end.
void LevelledUpgradeRow::UpgradeOrBuyButtonClicked() {
    CacheShared();
    if (const std::optional<CountedState> counted = CountOf()) {
        // At the total, or without a price, nothing is charged.
        if (!CountedSellable(*counted) || costOfThisButton > Cash()) return;
        if (economyManager) economyManager->ReduceCash(costOfThisButton);
        // No save is requested on this path, so AddOneCounted has to ask for one.
        AddOneCounted();
        UpdateUIElements();
        return;
    }
    UpgradeDatas* data = Datas();
    if (data == nullptr) return;
    // A stray tap at the maximum must neither charge nor overrun it.
    if (!Sellable(*data, EffectiveLevel(*data))) return;
    // The price is the one stored by the last refresh or mark check; it is not worked out again
    // here.
    if (costOfThisButton > Cash()) return;
    if (economyManager) economyManager->ReduceCash(costOfThisButton);
    // The charge may have refreshed rows that reach into the save; look again.
    data = Datas();
    if (data == nullptr) return;
    // A subclass that answers true must raise the level itself in AfterLevelRises, or the player
    // pays for nothing; raising it in both places would give two levels for one price.
    if (!OperationRaisesLevel()) {
        // A damaged level below 0 acts as 0, so its purchase buys level 1.
        const int upper = std::max(0, data->maxLevel);
        data->level = std::min(std::clamp(data->level, 0, upper) + 1, upper);
    }
    AfterLevelRises();
    // Likewise, a subclass that answers true here must have requested the save in AfterLevelRises.
    if (!OperationSaves()) RequestSave();
    UpdateUIElements();
}

// Works out the price afresh and stores it, so the answer does not depend on an earlier refresh of
// the row.
bool LevelledUpgradeRow::CheckIfNeedToShowMark() {
    if (!ShowsMark()) return false;
    CacheShared();
    if (const std::optional<CountedState> counted = CountOf())
        return CountedSellable(*counted) && costOfThisButton <= Cash();
    UpgradeDatas* data = Datas();
    if (data == nullptr) return false;
    if (!Sellable(*data, EffectiveLevel(*data))) return false;
    costOfThisButton = RoundedPrice(static_cast<float>(PriceOf(*data)));
    return costOfThisButton <= Cash();
}

}  // namespace Game
