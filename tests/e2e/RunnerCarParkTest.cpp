// The runner and the car park: the price label on screen and the car park's line.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// The flag tells a line that is missing from one that reports zeros.
struct CarParkLine {
    bool found = false;
    int slots = 0;
    int parked = 0;
};

// Accepts the car park's line just when it follows the customers' line with at most four lines
// between, so the same words elsewhere in the output do not count. The pattern is built on the
// first call and kept.
CarParkLine ReadCarPark(const std::string& out) {
    static const std::regex line(R"(customers: [^\n]*\n(?:[^\n]*\n){0,4}car park: slots (\d+), cars parked (\d+)\n)");
    CarParkLine read;
    std::smatch m;
    if (!std::regex_search(out, m, line)) return read;
    return {true, std::stoi(m[1]), std::stoi(m[2])};
}

TEST(RunnerCarPark, PastTheOnboardingTheFourthSlotsPriceShowsAndTheCarsParkedAreCounted) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-car-park");
    TestSupport::MarkOnboardingDone(folder);
    int status = -1;
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 2 --dump-screen", status);
    ASSERT_EQ(status, 0) << out;
    // Slots are numbered from 0, so the fourth slot's label ends in 3, and the three slots already
    // open have indices 0 to 2.
    EXPECT_NE(out.find("text ParkingSlotPrice3/CostText \"500 \""), std::string::npos) << out;
    EXPECT_EQ(out.find("ParkingSlotPrice4"), std::string::npos) << "only the next slot shows a price\n" << out;
    const CarParkLine line = ReadCarPark(out);
    ASSERT_TRUE(line.found) << out;
    EXPECT_EQ(line.slots, 3);
    EXPECT_EQ(line.parked, 0);
    std::filesystem::remove_all(folder);
}

TEST(RunnerCarPark, HalfAnHourOfAutoplayParksCarsInTheThreeStartingSlots) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "half an hour of simulated play is for the plain suite";
#endif
    // Made after the skip, which returns from the test, so a skipped run leaves no folder behind.
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-car-park-half-hour");
    int status = -1;
    // 1800 simulated seconds are the half hour, and the fixed seed keeps the number of cars from
    // changing by chance between runs.
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 1800 --autoplay --seed 1", status);
    ASSERT_EQ(status, 0) << out;
    const CarParkLine line = ReadCarPark(out);
    ASSERT_TRUE(line.found) << out;
    EXPECT_EQ(line.slots, 3);
    EXPECT_GE(line.parked, 5);
    std::filesystem::remove_all(folder);
}

}  // namespace
