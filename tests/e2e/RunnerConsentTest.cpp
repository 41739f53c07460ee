/*
 * Runs the restaurant three times over one data folder and judges it by exit status, printed
 * screen and analytics log. The first run must list the consent panel; the folder is then emptied,
 * so the autoplayed run is a first launch again, and the last run must list no panel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"

namespace {

// A first launch shows the consent panel; autoplay accepts it, and the choice
// is kept for the next run.
TEST(RunnerConsentTest, TheFirstLaunchAsksAndTheAutoplaysAnswerIsKept) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("runner-consent");
    const std::string data = "--data-dir " + folder.string();
    int status = -1;
    std::string out = TestSupport::RunRestaurant(data + " --seconds 5 --dump-screen", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("ConsentDialog/AcceptAll"), std::string::npos) << out;

    std::filesystem::remove_all(folder);
    out = TestSupport::RunRestaurant(data + " --seconds 5 --autoplay", status);
    ASSERT_EQ(status, 0) << out;
    out = TestSupport::RunRestaurant(data + " --seconds 2 --dump-screen", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("ConsentDialog"), std::string::npos) << out;
    // Clearing the folder after the first run means that this log can only hold calls from the two
    // runs that followed.
    const std::string analytics = TestSupport::ReadFile(folder / "persistent" / "analytics" / "analytics_platform.jsonl");
    EXPECT_NE(analytics.find(R"({"call":"setConsent","consent":true})"), std::string::npos) << analytics;
    std::filesystem::remove_all(folder);
}

}  // namespace
