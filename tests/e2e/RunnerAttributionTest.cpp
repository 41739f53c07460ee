/*
 * Runs the restaurant twice from an empty folder and reads the attribution calls each run logs.
 * With nobody to answer, the start call must be absent; with the autoplay it must appear once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"

namespace {

TEST(RunnerAttribution, TheAttributionSdkStartsOnlyOnceThePlayerAnswered) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("runner-attribution");
    const std::string data = "--data-dir " + folder.string();
    const std::filesystem::path file = folder / "persistent" / "analytics" / "attribution.jsonl";
    int status = -1;
    std::string out = TestSupport::RunRestaurant(data + " --seconds 10", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(TestSupport::ReadFile(file).find("startSDK"), std::string::npos);

    std::filesystem::remove_all(folder);
    out = TestSupport::RunRestaurant(data + " --autoplay --seconds 10", status);
    ASSERT_EQ(status, 0) << out;
    const std::string lines = TestSupport::ReadFile(file);
    EXPECT_NE(lines.find(R"("call":"startSDK")"), std::string::npos) << lines;
    // The first and last places being equal means a single call; the check above rules out that
    // both are simply not found.
    EXPECT_EQ(lines.find("startSDK"), lines.rfind("startSDK")) << "started once";
    std::filesystem::remove_all(folder);
}

}  // namespace
