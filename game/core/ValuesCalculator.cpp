#include "game/core/ValuesCalculator.h"

#include "engine/text/Convert.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Game {
namespace {

constexpr std::array<std::string_view, 57> MakeSuffixes() {
    std::array<std::string_view, 57> table{"", "k", "M", "B", "T"};
    constexpr std::string_view letters =
        "aaabacadaeafagahaiajakalamanaoapaqarasatauavawaxayaz"
        "babbbcbdbebfbgbhbibjbkblbmbnbobpbqbrbsbtbubvbwbxbybz";
    for (std::size_t i = 0; i < 52; ++i) table[5 + i] = letters.substr(2 * i, 2);
    return table;
}
constexpr auto suffixes = MakeSuffixes();

std::int32_t Truncate(float value) { return Engine::TextFormat::SaturatingToInt32(std::trunc(value)); }

struct Milestones {
    std::int64_t previous;
    std::int64_t next;
};

Milestones MilestonesOf(std::int32_t c, std::int32_t maxLevel) {
    if (maxLevel < 0) throw std::invalid_argument("maximum level must not be negative");
    Milestones m{};
    if (c < 25) {
        m = {0, 25};
    } else if (c < 50) {
        m = {25, 50};
    } else if (c < 100) {
        m = {50, 100};
    } else if (c < 1000) {
        m = {100 + 100 * std::int64_t{Truncate(static_cast<float>(c - 100) / 100.0f)},
             100 + 100 * std::int64_t{Truncate(static_cast<float>(c) / 100.0f)}};
    } else {
        m = {250 + 250 * std::int64_t{Truncate(static_cast<float>(c - 250) / 250.0f)},
             250 + 250 * std::int64_t{Truncate(static_cast<float>(c) / 250.0f)}};
    }
    m.previous = std::clamp<std::int64_t>(m.previous, 0, maxLevel);
    m.next = std::clamp<std::int64_t>(m.next, 0, maxLevel);
    return m;
}

}  // namespace

void ValuesCalculator::Awake() {
    if (valuesCalculator == nullptr) valuesCalculator = this;
}

void ValuesCalculator::OnDestroy() {
    if (valuesCalculator == this) valuesCalculator = nullptr;
}

float ValuesCalculator::CalculateEarningWithPercentage(const UpgradeDatas& data, bool nextEarning,
                                                       bool isStartFromLevelZero) {
    const std::int64_t n = std::int64_t{data.level} + (nextEarning ? 1 : 0);
    float value = static_cast<float>(data.baseValue);
    if (isStartFromLevelZero && n == 0) return 0.0f;
    if (n < 2) return value;
    const float percent = static_cast<float>(data.toIncreaseValue) / 100.0f;
    for (std::int64_t step = 1; step < n; ++step) {
        const float grown = value + percent * value;
        // Once a step changes nothing, or the value has left the finite
        // range, no later step brings it back: stop early so a corrupt huge
        // level cannot stall the frame.
        if (grown == value || !std::isfinite(grown)) return grown;
        value = grown;
    }
    return value;
}

float ValuesCalculator::CalculateCostWithPercentage(const UpgradeDatas& data) {
    float cost = static_cast<float>(data.upgradeCost);
    if (data.level < 2) return cost;
    float percent = static_cast<float>(data.upgradeCostPercentage);
    const float rise = static_cast<float>(data.upgradeCostPercentageIncreasePercentage);
    const float interval = static_cast<float>(data.percentageIncreaseLevel);
    std::int32_t counter = 1;
    for (std::int32_t step = 1; step < data.level; ++step) {
        cost = cost + cost * percent / 100.0f;
        // Stop once the price has left the finite range (no later step brings
        // it back) or no later step can change it.
        if (!std::isfinite(cost)) break;
        if (percent == 0.0f && rise == 0.0f) break;
        // A free upgrade stays free while the percentage stays finite, and
        // with these bounds it does for every level an int can hold.
        if (cost == 0.0f && std::fabs(percent) < 1e38f && std::fabs(rise) < 1e28f) break;
        ++counter;
        if (static_cast<float>(counter) > interval) {
            percent = percent + rise;
            counter = 0;
        }
    }
    return cost;
}

std::int32_t ValuesCalculator::GetMaxLevel(std::int32_t currentLevel, std::int32_t maxLevel) {
    return static_cast<std::int32_t>(MilestonesOf(currentLevel, maxLevel).next);
}

std::int32_t ValuesCalculator::GetPreviousMaxLevel(std::int32_t currentLevel, std::int32_t maxLevel) {
    return static_cast<std::int32_t>(MilestonesOf(currentLevel, maxLevel).previous);
}

MachineReliability ValuesCalculator::CalculateMachineReliability(std::int32_t level) {
    // Closed form of the per-level count: one batch per level, plus one more
    // per level from the 49th on and every 50 levels after. A loop would stall
    // on a damaged save's huge level.
    if (level <= 0) return {0, 1};
    const std::int64_t l = level;
    const std::int64_t items = 1 + (l + 1) / 50;
    const std::int64_t q = (l + 1) / 50;
    const std::int64_t r = (l + 1) % 50;
    const std::int64_t reliability = l + 50 * q * (q - 1) / 2 + q * (r + 1);
    constexpr std::int64_t top = INT32_MAX;
    return {static_cast<std::int32_t>(std::min(reliability, top)), static_cast<std::int32_t>(std::min(items, top))};
}

std::int32_t ValuesCalculator::CalculateTotalCountOfFoodsInOrder(const Order* order) {
    if (order == nullptr) return 0;
    std::int64_t total = 0;
    for (const FoodOrder& line : order->foodOrders) total += line.foodCount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

float ValuesCalculator::GetLevelTextPosValue(std::string_view text) {
    const auto n = static_cast<float>(text.size());
    if (text.size() < 3) return 80.0f;
    return 80.0f - (10.0f * n - 20.0f);
}

std::string ValuesCalculator::GetFormattedEconomyValue(double amount, bool freeReturn) {
    if (amount <= 0.0 && freeReturn) return "FREE";
    if (amount == 0.0) amount = 0.0;  // no "-0" on screen
    std::size_t index = 0;
    while (amount >= 999.0 && index < suffixes.size() - 1) {
        ++index;
        amount = amount / 100.0 / 10.0;
    }
    const bool whole = std::trunc(amount) == amount;
    std::string text = Engine::TextFormat::Format(amount, whole ? "F0" : "F2");
    text += ' ';
    text += suffixes[index];
    return text;
}

}  // namespace Game
