// The runner's batch hour on autoplay, twice on one data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"


namespace {

struct CustomersLine {
    bool found = false;
    long long served = 0, vip = 0, rated = 0, kiosk = 0;
};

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
    const std::string first = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 3600 --autoplay", status);
    EXPECT_EQ(status, 0) << first;
    const CustomersLine one = ReadCustomers(first);
    ASSERT_TRUE(one.found) << first;
    EXPECT_GE(one.served, 30) << first;
    EXPECT_GE(one.kiosk, one.served);

    const std::string second = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 600 --autoplay", status);
    EXPECT_EQ(status, 0) << second;
    const CustomersLine two = ReadCustomers(second);
    ASSERT_TRUE(two.found) << second;
    EXPECT_GT(two.served, one.served) << "the second run goes on from the first one's counters";
    EXPECT_GE(two.rated, one.rated);
    EXPECT_GT(two.kiosk, one.kiosk);
    std::filesystem::remove_all(folder);
}

}  // namespace
