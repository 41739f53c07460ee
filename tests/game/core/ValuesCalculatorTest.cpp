/*
 * Checks the game's money and level formulas: compounding earnings, prices whose growth rate
 * itself rises, level milestones, machine reliability and currency text. Tables pair an input with
 * its result, so a changed formula fails at a known level. Growth results are compared as exact
 * floats, because the precision and order of the arithmetic are part of what is pinned. Levels as
 * high as INT32_MAX stand beside ordinary ones, so the formulas must also settle on a defined
 * result there.
 */
#include "game/core/ValuesCalculator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Game {
namespace {

// The step is a percentage, not an amount: base 10 with step 10 gives 11 at level 2. Fields not
// set here keep the defaults of UpgradeDatas.
UpgradeDatas Earning(double base, double step, int level) {
    UpgradeDatas d;
    d.baseValue = base;
    d.toIncreaseValue = step;
    d.level = level;
    return d;
}

// The growth rate starts at `percent` and gains `rise` percentage points at intervals of `every`
// levels.
UpgradeDatas Cost(double cost, double percent, double rise, int every, int level) {
    UpgradeDatas d;
    d.upgradeCost = cost;
    d.upgradeCostPercentage = percent;
    d.upgradeCostPercentageIncreasePercentage = rise;
    d.percentageIncreaseLevel = every;
    d.level = level;
    return d;
}

// Bit patterns, so a result one ulp off fails.
void ExpectSameFloat(float actual, float expected) {
    // Comparing the bits also tells -0.0 from 0.0, which == would not. The message prints about
    // six digits, so two values that fail here can look the same in the output.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
        << actual << " vs " << expected;
}

// Level 1 is the base, and each level above it compounds once, so level 10 is nine steps: 10 *
// 1.1^9 = 23.579. `next` asks for one level higher. `fromZero` makes level 0 earn 0 instead of the
// base, and a negative level falls back to the base.
TEST(ValuesCalculator, EarningCompoundsInSinglePrecision) {
    struct Case {
        int level;
        bool next;
        bool fromZero;
        float expected;
    } cases[] = {
        {1, false, false, 10.0f},  {2, false, false, 11.0f},
        {10, false, false, 23.579477f}, {1, true, false, 11.0f}, {0, false, false, 10.0f},
        {0, false, true, 0.0f},    {1, false, true, 10.0f},      {0, true, true, 10.0f},
        {-3, false, false, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ExpectSameFloat(ValuesCalculator::CalculateEarningWithPercentage(Earning(10, 10, c.level), c.next, c.fromZero),
                        c.expected);
    }
    // Level 3 is the single-precision 12.1, not the decimal one.
    float v = 10.0f;
    // Dividing before multiplying and rounding to float after each step decides the last bit, so
    // these lines must keep the same order as the calculator.
    const float p = 10.0f / 100.0f;
    v = v + p * v;
    v = v + p * v;
    ExpectSameFloat(ValuesCalculator::CalculateEarningWithPercentage(Earning(10, 10, 3), false, false), v);
}

TEST(ValuesCalculator, EarningOfHugeLevelEndsAtInfinity) {
    // A float leaves its range after roughly 900 steps of 10 %, while this level asks for about
    // two billion. The case with no growth never overflows and has to return the base unchanged.
    const float v = ValuesCalculator::CalculateEarningWithPercentage(Earning(10, 10, INT32_MAX), false, false);
    EXPECT_TRUE(std::isinf(v));
    ExpectSameFloat(ValuesCalculator::CalculateEarningWithPercentage(Earning(10, 0, INT32_MAX), false, false), 10.0f);
}

TEST(ValuesCalculator, CostRaisesItsGrowthAfterIntervals) {
    // 100 at 10 %, +5 every 2 levels. Level 5 prints as 160.0225 with seven digits.
    const float expected[] = {100.0f, 100.0f, 110.0f, 121.0f, 139.15f, 160.02249f, 184.02586f, 220.83104f};
    // The steps to levels 2 and 3 grow by 10 %, those to 4, 5 and 6 by 15 %, and the one to 7 by
    // 20 %. The first raise thus comes after two steps and the second after three more: 121 * 1.15
    // = 139.15, but 184.02586 * 1.2 = 220.83.
    for (int level = 0; level <= 7; ++level) {
        SCOPED_TRACE(level);
        ExpectSameFloat(ValuesCalculator::CalculateCostWithPercentage(Cost(100, 10, 5, 2, level)), expected[level]);
    }
    // An interval of 0 raises the percentage after every step: 100, +10 % then +15 %.
    ExpectSameFloat(ValuesCalculator::CalculateCostWithPercentage(Cost(100, 10, 5, 0, 3)), 110.0f + 110.0f * 15.0f / 100.0f);
    // A damaged save's huge level ends at infinity, or stays put without growth.
    EXPECT_TRUE(std::isinf(ValuesCalculator::CalculateCostWithPercentage(Cost(100, 10, 5, 2, INT32_MAX))));
    ExpectSameFloat(ValuesCalculator::CalculateCostWithPercentage(Cost(100, 0, 0, 2, INT32_MAX)), 100.0f);
    // Once infinite the price stays so, even with a falling growth rate that
    // would take billions of steps to turn negative; a plunge below the range ends it too.
    EXPECT_TRUE(std::isinf(ValuesCalculator::CalculateCostWithPercentage(Cost(1e30, 1e9, -1e-6, 1, INT32_MAX))));
    // With a drop after each step, 1e30 grows by 1e9 % to about 1e37, stays there at 0 %, then
    // -1e9 % throws it to about -1e44, beyond a float. isfinite rejects both infinities and NaN,
    // so the sign is left open.
    EXPECT_FALSE(std::isfinite(ValuesCalculator::CalculateCostWithPercentage(Cost(1e30, 1e9, -1e9, 0, INT32_MAX))));
    // Each step adds a share of the price, so a price of 0 has nothing to grow from at whatever
    // level.
    ExpectSameFloat(ValuesCalculator::CalculateCostWithPercentage(Cost(0, 10, 5, 2, INT32_MAX)), 0.0f);
}

// A level exactly on a milestone counts as having reached it: 25 gives 25 as the previous and 50
// as the next. Both answers are capped by the maximum, so level 150 of 120 gives 100 and 120, and
// level 30 of 10 gives 10 twice.
TEST(ValuesCalculator, MilestonesAtBoundaries) {
    struct Case {
        int level;
        int maxLevel;
        int previous;
        int next;
    } cases[] = {
        {0, 5000, 0, 25},       {24, 5000, 0, 25},      {25, 5000, 25, 50},     {49, 5000, 25, 50},
        {50, 5000, 50, 100},    {99, 5000, 50, 100},    {100, 5000, 100, 200},  {150, 5000, 100, 200},
        {999, 5000, 900, 1000}, {1000, 5000, 1000, 1250}, {1249, 5000, 1000, 1250}, {150, 120, 100, 120},
        {30, 10, 10, 10},       {-5, 5000, 0, 25},      {10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ValuesCalculator::GetPreviousMaxLevel(c.level, c.maxLevel), c.previous);
        EXPECT_EQ(ValuesCalculator::GetMaxLevel(c.level, c.maxLevel), c.next);
    }
    // A maximum of 0 is valid and yields 0 in the table above; only below zero do both calls
    // throw.
    EXPECT_THROW(ValuesCalculator::GetMaxLevel(10, -1), std::invalid_argument);
    EXPECT_THROW(ValuesCalculator::GetPreviousMaxLevel(10, -1), std::invalid_argument);
}

// Each level adds the current item count. 48 levels at one item give 48, level 49 brings the
// second item and adds 2, which makes 50. Level 99 follows as 50 + 49 * 2 + 3 = 151.
TEST(ValuesCalculator, ReliabilityGainsAnItemAtThe49thLevelThenEvery50) {
    struct Case {
        int level;
        int reliability;
        int items;
    } cases[] = {{0, 0, 1}, {48, 48, 1}, {49, 50, 2}, {50, 52, 2}, {99, 151, 3}, {150, 306, 4}, {-2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const MachineReliability r = ValuesCalculator::CalculateMachineReliability(c.level);
        EXPECT_EQ(r.reliability, c.reliability);
        EXPECT_EQ(r.items, c.items);
    }
    // The true sum would be far beyond an int32, so the result has to stop at the limit instead of
    // wrapping to a negative number.
    EXPECT_EQ(ValuesCalculator::CalculateMachineReliability(INT32_MAX).reliability, INT32_MAX);
    // The counting rule, level by level.
    int items = 1;
    int reliability = 0;
    // Starting at 1 but resetting to 0 is what puts the first extra item at level 49 and the later
    // ones 50 levels apart, at 99, 149 and so on.
    int counter = 1;
    for (int level = 1; level <= 1000; ++level) {
        if (++counter >= 50) {
            ++items;
            counter = 0;
        }
        reliability += items;
        const MachineReliability r = ValuesCalculator::CalculateMachineReliability(level);
        // ASSERT stops at the first wrong level, since an error in a running sum would fail again
        // at the levels after it.
        ASSERT_EQ(r.reliability, reliability) << level;
        ASSERT_EQ(r.items, items) << level;
    }
}

TEST(ValuesCalculator, OrderCountAndLevelTextOffset) {
    Order order;
    order.foodOrders = {{FoodType::Burger, 2}, {FoodType::Soda, 3}};
    EXPECT_EQ(ValuesCalculator::CalculateTotalCountOfFoodsInOrder(&order), 5);
    EXPECT_EQ(ValuesCalculator::CalculateTotalCountOfFoodsInOrder(nullptr), 0);
    EXPECT_EQ(ValuesCalculator::GetLevelTextPosValue(""), 80.0f);
    EXPECT_EQ(ValuesCalculator::GetLevelTextPosValue("12"), 80.0f);
    // Two characters give 80, and each further one takes off 10, so five characters give 80 - 3 *
    // 10 = 50.
    EXPECT_EQ(ValuesCalculator::GetLevelTextPosValue("123"), 70.0f);
    EXPECT_EQ(ValuesCalculator::GetLevelTextPosValue("12345"), 50.0f);
}

TEST(ValuesCalculator, FormatsCurrencyWithSuffixes) {
    struct Case {
        double amount;
        bool freeReturn;
        const char* text;
    } cases[] = {
        {0, false, "0 "},           {0, true, "FREE"},          {-30, true, "FREE"},       {-30, false, "-30 "},
        {5, false, "5 "},           {12.0, false, "12 "},       {998.5, false, "998.50 "}, {999, false, "1.00 k"},
        {1000, false, "1 k"},       {1125, false, "1.13 k"},    {1500, false, "1.50 k"},   {1234567, false, "1.23 M"},
        {999000, false, "1.00 M"},  {2.5e9, false, "2.50 B"},   {1e12, false, "1 T"},      {1e15, false, "1 aa"},
        {-0.0, false, "0 "},
    };
    // A scaled number that is whole prints without decimals, others with two. The switch to the
    // next suffix comes at 999, not 1000, so 999 reads 1.00 k. 1125 is exactly 1.125 k and must
    // round up to 1.13, where rounding halves to even would give 1.12. Amounts without a suffix
    // keep the trailing space.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ValuesCalculator::GetFormattedEconomyValue(c.amount, c.freeReturn), c.text);
    }
    // Large powers of ten are inexact, so only the suffix is pinned; past the
    // last suffix the number keeps growing.
    struct Suffix {
        double amount;
        const char* suffix;
    } suffixes[] = {{1.5e90, " az"}, {1.5e93, " ba"}, {1.5e168, " bz"}, {1.5e171, " bz"}};
    // From aa at 1e15, each factor of 1000 moves one letter on: 1e90 is 25 steps further, which is
    // az, and 1e93 rolls over to ba. bz at 1e168 is the last, so 1.5e171 is written as 1500 of it.
    for (const Suffix& c : suffixes) {
        SCOPED_TRACE(c.amount);
        const std::string text = ValuesCalculator::GetFormattedEconomyValue(c.amount, false);
        EXPECT_TRUE(text.ends_with(c.suffix)) << text;
    }
    EXPECT_TRUE(ValuesCalculator::GetFormattedEconomyValue(1.5e171, false).starts_with("1500"));
}

}  // namespace
}  // namespace Game
