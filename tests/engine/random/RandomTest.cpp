/*
 * Checks the engine's two number generators by what they return for known seeds. For Random, equal
 * seeds are compared draw by draw, and two prepared seeds put the unit value on 0 and on 1, so the
 * range ends can be compared exactly. Integer ranges are drawn thousands of times and the values
 * seen are collected in a set. SystemRandom goes through similar range checks, and also has to
 * reject bad arguments with an exception.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/random/SystemRandom.h"

namespace {

// Seeds whose first unit value is exactly one end of [0, 1] (found by search).
constexpr int SeedGivingOne = 3444324;
constexpr int SeedGivingZero = 7942141;

TEST(Random, SameSeedSameSequenceAndReseedingRestarts) {
    Engine::Random a(42), b(42), c(43);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(a.Range(0, 1000));
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(b.Range(0, 1000), first[static_cast<std::size_t>(i)]);
        differs |= c.Range(0, 1000) != first[static_cast<std::size_t>(i)];
    }
    EXPECT_TRUE(differs);
    // Twenty draws have been made from this generator by now, so getting first[0] again shows that
    // InitState starts the run over.
    a.InitState(42);
    EXPECT_EQ(a.Range(0, 1000), first[0]);
}

TEST(Random, SixtyFourBitSeedsReachTheWholeSpaceAndAgreeWithInitState) {
    Engine::Random low(0), wide(0), negative(0);
    low.SetSeed(42);
    EXPECT_EQ(low.Range(0, 1000000), Engine::Random(42).Range(0, 1000000));
    // An int seed of -1 widened to 64 bits has every bit set, so both ways of seeding must start
    // the same run.
    negative.SetSeed(~std::uint64_t{0});
    EXPECT_EQ(negative.Range(0, 1000000), Engine::Random(-1).Range(0, 1000000));
    // Seeds that differ only above 32 bits give different runs.
    wide.SetSeed((std::uint64_t{1} << 40) | 42);
    low.SetSeed(42);
    std::vector<int> a, b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(low.Range(0, 1000000));
        b.push_back(wide.Range(0, 1000000));
    }
    EXPECT_NE(a, b);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int min, max, lowest, highest;
    };
    // Each row gives the arguments and the lowest and highest value expected. For {10, 7} the
    // excluded end is still the second argument, which leaves 8, 9 and 10; {5, 5} is empty and
    // returns 5.
    const Case cases[] = {
        {0, 1, 0, 0}, {5, 5, 5, 5}, {-3, 3, -3, 2}, {10, 7, 8, 10},  // reversed: (max, min]
        {-1, 0, -1, -1},
    };
    Engine::Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        // No row has more than six possible values, so 2000 draws reach each of them. The set's
        // two ends and its size then prove that there are no gaps and no strays.
        for (int i = 0; i < 2000; ++i) seen.insert(random.Range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1);
    }
    // The width of this range, 2^32 - 1, does not fit in an int.
    for (int i = 0; i < 1000; ++i) EXPECT_NE(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, UnitValueAndFloatRangeIncludeBothEnds) {
    EXPECT_EQ(Engine::Random(SeedGivingOne).Value(), 1.0f);
    EXPECT_EQ(Engine::Random(SeedGivingZero).Value(), 0.0f);
    // The ends are compared exactly, not nearly: a unit value of 1 must give 0.7f itself, without
    // a rounding error.
    EXPECT_EQ(Engine::Random(SeedGivingOne).Range(0.1f, 0.7f), 0.7f);
    EXPECT_EQ(Engine::Random(SeedGivingZero).Range(0.1f, 0.7f), 0.1f);
    EXPECT_EQ(Engine::Random(SeedGivingOne).Range(3.0f, -2.0f), -2.0f);
    Engine::Random random(11);
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(SystemRandom, RangesAndArgumentErrors) {
    Engine::SystemRandom random(5), same(5);
    EXPECT_EQ(random.Next(), same.Next());
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Next(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen.insert(v);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_GE(random.Next(), 0);
        ASSERT_LT(random.Next(3), 3);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty range is not an error: Next(0) gives 0 and Next(9, 9) gives 9. A negative maximum
    // or a minimum above the maximum throws.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(9, 9), 9);
    const int wide = random.Next(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(3, 2), std::invalid_argument);
    // Unseeded generators start from different states.
    EXPECT_NE(Engine::SystemRandom().NextDouble(), Engine::SystemRandom().NextDouble());
}

}  // namespace
