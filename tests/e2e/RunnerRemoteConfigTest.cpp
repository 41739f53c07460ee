/*
 * Puts a remote configuration file into a fresh data folder, runs the real runner on it for two
 * seconds and checks two traces of the patch: the line in the log and the stored copy in
 * lastPatch.json. The file has to be in place before the runner starts, since the fetch comes at
 * the start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/TemporaryFolder.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunRestaurant.h"

namespace {

// The runner fetches remote configuration before the framework's services
// start and applies the configuration diff it finds there.
TEST(RunnerRemoteConfigTest, ARemoteDiffInTheDataFolderPatchesTheConfigurationAndIsStored) {
    const std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("runner-remote-config");
    // An output stream creates no folders, so the persistent folder is made here first.
    std::filesystem::create_directories(folder / "persistent");
    std::ofstream(folder / "persistent" / "remote_config.json")
        << R"({"CORE_CONFIG_DIFF": {"activityConfig": {"activityStateKey": "patched"}}})";
    int status = -1;
    const std::string out = TestSupport::RunRestaurant("--data-dir " + folder.string() + " --seconds 2", status);
    ASSERT_EQ(status, 0) << out;
    const std::string log = TestSupport::ReadFile(folder / "logs" / "restaurant.log");
    EXPECT_NE(log.find("Core Config patched with remote diff from Firebase Remote Config."), std::string::npos) << log;
    EXPECT_NE(TestSupport::ReadFile(folder / "persistent" / "lastPatch.json").find(R"("activityStateKey")"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
