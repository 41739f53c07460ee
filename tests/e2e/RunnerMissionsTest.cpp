// The runner's first quarter hour on autoplay gets the first mission done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"

namespace {

// Every analytics log under the data folder, joined.
std::string AnalyticsLogs(const std::filesystem::path& folder) {
    // The order in which the files are joined follows the directory walk, which the standard
    // leaves open, so the result suits a search for a piece of text but not a check of order
    // between files.
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename() != "game_analytics.jsonl") continue;
        std::ifstream in(entry.path());
        std::stringstream read;
        read << in.rdbuf();
        text += read.str();
    }
    return text;
}

TEST(RunnerMissions, ANewGameOnAutoplayCompletesTheFirstMissionWithinAQuarterHour) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "a quarter hour of simulated play is for the plain suite";
#endif
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("restaurant-runner-missions");
    int status = -1;
    // The fixed seed gives the run the same chances each time; 900 s are the fifteen minutes.
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 900 --autoplay --seed 1", status);
    EXPECT_EQ(status, 0) << out;
    const std::string logs = AnalyticsLogs(folder);
    // The closing quote belongs to the search: without it a mission_10 or mission_12 would count
    // as the first mission. A failure prints the first 2000 characters at most.
    EXPECT_NE(logs.find("missions:mission_1\""), std::string::npos) << logs.substr(0, 2000);
    std::filesystem::remove_all(folder);
}

}  // namespace
