// The runner's batch hour on autoplay from a new game (its onboarding first),
// twice on one data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <regex>
#include <string>

#include "engine/json/RecordJson.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "game/core/save/AllSaveDatas.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"


namespace {

struct CustomersLine {
    bool found = false;
    long long served = 0, vip = 0, rated = 0, kiosk = 0;
};

// The "upgrades: levels N, seats S, ..." line's N (group 1) or S (group 2), or -1.
long long ReadUpgradeLine(const std::string& out, int group) {
    static const std::regex line(R"(upgrades: levels (\d+), seats (\d+), kiosks \d+, packers \d+, cleaners \d+, drones \d+\n)");
    std::smatch m;
    return std::regex_search(out, m, line) ? std::stoll(m[group]) : -1;
}
long long ReadUpgradeLevels(const std::string& out) { return ReadUpgradeLine(out, 1); }

CustomersLine ReadCustomers(const std::string& out) {
    static const std::regex line(R"(customers: served (\d+), vip (\d+), rated (\d+), kiosk orders (\d+))");
    CustomersLine read;
    std::smatch m;
    if (!std::regex_search(out, m, line)) return read;
    read = {true, std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3]), std::stoll(m[4])};
    return read;
}

TEST(RunnerHour, AnAutoplayedHourServesCustomersAndASecondRunContinues) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "an hour of simulated play is for the plain suite";
#endif
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-hour");
    int status = -1;
    const std::filesystem::path fresh = Engine::Testing::MakeTemporaryFolder("restaurant-runner-new-game");
    const long long newGameLevels =
        ReadUpgradeLevels(TestSupport::RunRestaurant("--data-dir " + fresh.string() + " --seconds 1", status));
    std::filesystem::remove_all(fresh);
    ASSERT_GT(newGameLevels, 0);
    // Seeded and clocked, so every run of the test plays the same hour.
    const std::string first = TestSupport::RunRestaurant(
        "--data-dir " + folder.string() + " --seconds 3600 --autoplay --seed 1 --start-time 2026-12-27T09:00:00.0000000+00:00",
        status);
    EXPECT_EQ(status, 0) << first;
    // The autoplay buys upgrade levels through the panels.
    const long long levels = ReadUpgradeLevels(first);
    EXPECT_GE(levels, newGameLevels + 20) << first;
    // It opens seats as it can pay: two beyond the new game's.
    EXPECT_GE(ReadUpgradeLine(first, 2), 4) << first;
    const CustomersLine one = ReadCustomers(first);
    ASSERT_TRUE(one.found) << first;
    EXPECT_GE(one.served, 100) << first;
    EXPECT_GE(one.kiosk, one.served);
    // The autoplay buys raw supplies whenever a stack runs dry.
    static const std::regex supplies(R"(supplies: delivered (\d+))");
    std::smatch delivered;
    ASSERT_TRUE(std::regex_search(first, delivered, supplies)) << first;
    EXPECT_GE(std::stoll(delivered[1]), 20) << first;
    // It claims the missions the strip shows done.
    static const std::regex missions(R"(missions: given (\d+), completed (\d+), claimed (\d+))");
    std::smatch claimed;
    ASSERT_TRUE(std::regex_search(first, claimed, missions)) << first;
    EXPECT_GE(std::stoll(claimed[3]), 3) << first;
    // It repairs the machine the batches wear out and wakes the sleepers.
    static const std::regex repairs(R"(repairs: finished (\d+), workers woken (\d+))");
    std::smatch repaired;
    ASSERT_TRUE(std::regex_search(first, repaired, repairs)) << first;
    EXPECT_GE(std::stoll(repaired[1]), 1) << first;
    EXPECT_GE(std::stoll(repaired[2]), 1) << first;
    EXPECT_TRUE(std::regex_search(first, std::regex(R"(marketing: flow \d+(\.\d+)?/min, campaigns started \d+; rating \d(\.\d+)?\n)")))
        << first;
    {
        // The free cash tile was claimed at the start: its claim time is no longer the new game's.
        auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        Game::AllSaveDatas state;
        ASSERT_TRUE(Engine::Json::FromJson(store->GetString("GameSave"), state));
        EXPECT_EQ(state.freeIAPPacksDatas.freeCashClaimedTime.rfind("2024-01-01", 0), std::string::npos)
            << state.freeIAPPacksDatas.freeCashClaimedTime;
    }

    const std::string second = TestSupport::RunRestaurant(
        "--data-dir " + folder.string() + " --seconds 600 --autoplay --seed 2 --start-time 2026-12-27T10:01:00.0000000+00:00",
        status);
    EXPECT_EQ(status, 0) << second;
    const CustomersLine two = ReadCustomers(second);
    ASSERT_TRUE(two.found) << second;
    EXPECT_GT(two.served, one.served) << "the second run goes on from the first one's counters";
    EXPECT_GE(two.rated, one.rated);
    EXPECT_GT(two.kiosk, one.kiosk);
    EXPECT_GE(ReadUpgradeLevels(second), levels) << "the levels go on from the save";
    std::filesystem::remove_all(folder);
}

// A player whose counts reached the top of their type plays on: the counts
// stay at the top through an hour and the next launch, never negative.
TEST(RunnerHour, CountersAtTheirMaximumStayThereThroughAnAutoplayedHourAndTheNextLaunch) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    const char* played = "--seconds 600 --autoplay --seed 1";  // enough customers to raise every count
#else
    const char* played = "--seconds 3600 --autoplay --seed 1";
#endif
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-max");
    int status = -1;
    const std::string data = "--data-dir " + folder.string();
    TestSupport::MarkOnboardingDone(folder);
    ASSERT_EQ((TestSupport::RunRestaurant(data + " --seconds 1", status), status), 0);
    {
        auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        Game::AllSaveDatas state;
        ASSERT_TRUE(Engine::Json::FromJson(store->GetString("GameSave"), state));
        for (std::int32_t* count : {&state.totalNormalCustomers, &state.diningcustomersServed, &state.vipCustomersServed,
                                    &state.drivethruCustomersServed, &state.droneCustomersServed,
                                    &state.totalOfSuppliesPurchased, &state.totalFoodProduced})
            *count = Max;
        store->SetString("GameSave", Engine::Json::ToJson(state));
        store->SetInt("OrderMachineUsed", Max);
        ASSERT_TRUE(store->Flush());
    }
    const std::string hour = TestSupport::RunRestaurant(data + " " + played, status);
    EXPECT_EQ(status, 0) << hour;
    EXPECT_EQ(hour.find("runtime error"), std::string::npos) << hour;
    const std::string next = TestSupport::RunRestaurant(data + " --seconds 1", status);
    EXPECT_EQ(status, 0) << next;
    for (const std::string& out : {hour, next}) {
        const CustomersLine line = ReadCustomers(out);
        ASSERT_TRUE(line.found) << out;
        EXPECT_EQ(line.served, Max);
        EXPECT_EQ(line.vip, Max);
        EXPECT_EQ(line.rated, Max);
        EXPECT_EQ(line.kiosk, Max);
    }
    auto store = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
    Game::AllSaveDatas state;
    ASSERT_TRUE(Engine::Json::FromJson(store->GetString("GameSave"), state));
    EXPECT_EQ(state.totalFoodProduced, Max);
    std::filesystem::remove_all(folder);
}

}  // namespace
