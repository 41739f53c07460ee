// Seeded runs: the same seed, options and starting folder play the same run
// (standard output, save and picture byte for byte); another seed plays
// another one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RunnerOptions.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/text/DateTimeFormat.h"
#include "platform/android/AdvertisingIdSettings.h"
#include "platform/android/AnalyticsStandIn.h"
#include "platform/sdk/AttributionSdk.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"
#include "tests/support/Sanitizers.h"

namespace {

struct Played {
    std::string out;
    std::string save;
    std::string deviceIds;  // the simulated device's stored identifiers
    std::string picture;
};

// Dates enter the save (when missions were given), so both runs start their
// clocks at the same instant.
const std::string StartTime = "2026-12-27T09:00:00.0000000+00:00";

class RunnerSeed : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(root); }

    // One autoplayed run on a fresh data folder, always the same path (it is
    // printed), with a picture of its last frame.
    Played Play(const std::string& seed, int seconds) {
        std::filesystem::remove_all(folder);
        std::filesystem::remove(shot);
        int status = -1;
        Played played;
        played.out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds " + std::to_string(seconds) +
                                                    " --autoplay --seed " + seed + " --start-time " + StartTime +
                                                    " --screenshot " + shot.string(),
                                                status);
        EXPECT_EQ(status, 0) << played.out;
        const auto prefs = Engine::Prefs::OpenFile(folder / "persistent" / "prefs.db");
        played.save = prefs->GetString("GameSave");
        // The attribution id is stored once something asks for it.
        for (const char* key : {Platform::Android::AdvertisingIdSettings::PrefsKey,
                                Platform::Android::AnalyticsStandIn::AppInstanceIdPrefsKey,
                                Platform::AttributionSdk::DeviceIdPrefsKey})
            played.deviceIds += prefs->GetString(key) + "\n";
        EXPECT_GT(played.deviceIds.size(), 2 * 36u) << played.deviceIds;
        played.picture = TestSupport::ReadFile(shot);
        EXPECT_FALSE(played.save.empty()) << played.out;
        EXPECT_FALSE(played.picture.empty()) << played.out;
        return played;
    }

    std::filesystem::path root = Engine::Testing::MakeTemporaryFolder("restaurant-seed");
    std::filesystem::path folder = root / "data";
    std::filesystem::path shot = root / "shot.png";
};

TEST_F(RunnerSeed, TheSameSeedPlaysAMinuteByteForByteAgain) {
    const Played first = Play("18446744073709551615", 60);
    const Played second = Play("18446744073709551615", 60);
    EXPECT_EQ(first.out, second.out);
    EXPECT_TRUE(first.save == second.save) << first.save << "\n" << second.save;
    EXPECT_EQ(first.deviceIds, second.deviceIds);
    EXPECT_TRUE(first.picture == second.picture) << "the pictures differ";
}

TEST_F(RunnerSeed, AnotherSeedPlaysAnotherRun) {
#ifdef RESTAURANT_UNDER_SANITIZERS
    GTEST_SKIP() << "ten simulated minutes are for the plain suite";
#endif
    // The first minutes serve one-item orders of the one machine whatever the
    // draws; by ten minutes the orders and walks have parted.
    const Played first = Play("42", 600);
    const Played second = Play("43", 600);
    EXPECT_NE(first.save, second.save);
    EXPECT_NE(first.deviceIds, second.deviceIds);
}

TEST(RunnerSeedOption, TakesTheWholeSixtyFourBitRangeAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        std::uint64_t seed;
    };
    const Case cases[] = {{"0", true, 0},
                          {"18446744073709551615", true, UINT64_MAX},
                          {"007", true, 7},
                          {"18446744073709551616", false, 0},
                          {"-1", false, 0},
                          {"+5", false, 0},
                          {"1e3", false, 0},
                          {"0x10", false, 0},
                          {" 5", false, 0},
                          {"", false, 0}};
    for (const Case& c : cases) {
        std::string error;
        const auto options = App::RunnerOptionsParser::Parse({"--seed", c.text}, error);
        ASSERT_EQ(options.has_value(), c.ok) << c.text << ": " << error;
        if (c.ok) {
            EXPECT_EQ(options->seed, c.seed) << c.text;
        } else {
            EXPECT_NE(error.find("--seed needs a whole number"), std::string::npos) << error;
        }
    }
}

TEST(RunnerStartTimeOption, TakesRoundTripTextAndRefusesTheRest) {
    std::string error;
    const auto options = App::RunnerOptionsParser::Parse({"--start-time", StartTime}, error);
    ASSERT_TRUE(options.has_value()) << error;
    ASSERT_TRUE(options->startTime.has_value());
    EXPECT_EQ(Engine::TextFormat::FormatRoundTrip(*options->startTime), StartTime);
    for (const char* bad : {"tomorrow", "", "2026-13-01T00:00:00"}) {
        EXPECT_FALSE(App::RunnerOptionsParser::Parse({"--start-time", bad}, error).has_value()) << bad;
        EXPECT_NE(error.find("--start-time needs a date and time"), std::string::npos) << error;
    }
}

}  // namespace
