/*
 * Checks that resources load by name without an extension and stay confined to their folder, and
 * that application paths follow the XDG variables until they are redirected under one root. The
 * tests write the files they need below a temporary root; the path test also loads a resource from
 * the packaged data.
 */
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/FileUtility.h"
#include "engine/storage/Resources.h"

#include "engine/log/Log.h"
#include "tests/engine/storage/TempFolder.h"

#include <cstdlib>

namespace {

using Engine::FileUtility;

class ResourcesTest : public StorageTests::TempFolder {};

TEST_F(ResourcesTest, LoadsByNameWithoutExtension) {
    FileUtility::WriteText(root / "Core" / "config.json", "{\"a\":1}");
    FileUtility::WriteText(root / "Core" / "compressed_config.bytes", "\x1f\x8b");
    // Its name starts like config.json, so a lookup that just compared beginnings could pick it
    // for Core/config.
    FileUtility::WriteText(root / "Core" / "config.json.meta", "not this");
    Engine::Resources resources(root);

    EXPECT_EQ(resources.LoadText("Core/config"), "{\"a\":1}");
    EXPECT_EQ(resources.LoadBytes("Core/compressed_config"), (std::vector<std::uint8_t>{0x1f, 0x8b}));
    EXPECT_EQ(resources.LoadText("Core/missing"), std::nullopt);
    EXPECT_EQ(resources.LoadText("Other/config"), std::nullopt);
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheResourceFolder) {
    FileUtility::WriteText(root / "secret.txt", "s");
    FileUtility::WriteText(root / "res" / "ok.txt", "ok");
    Engine::Resources resources(root / "res");
    std::vector<std::string> errors;
    auto subscription = Engine::Log::Subscribe([&](const Engine::LogMessage& m) {
        if (m.type == Engine::LogType::Error) errors.push_back(m.message);
    });
    Engine::Log::SetConsoleEnabled(false);
    // A climb, an absolute path, an empty name, a dot segment and a climb behind a normal folder.
    // ./ok is refused although its file exists, so the form of the name decides. Each refusal logs
    // one error, five in all.
    for (const char* name : {"../secret", "/etc/hostname", "", "./ok", "Core/../../secret"})
        EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_EQ(resources.LoadText("ok"), "ok");
}

TEST_F(ResourcesTest, PathsFollowXdgAndRedirectUnderOneRoot) {
    setenv("XDG_DATA_HOME", (root / "xdg-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "xdg-cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "xdg-state").c_str(), 1);
    // The variables are removed right after this call, so the checks below also show that the
    // paths were worked out here and not at each later query.
    auto paths = Engine::ApplicationPaths::Defaults("restaurant");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(paths.PersistentDataPath(), root / "xdg-data" / "restaurant");
    EXPECT_EQ(paths.TemporaryCachePath(), root / "xdg-cache" / "restaurant");
    EXPECT_EQ(paths.LogsPath(), root / "xdg-state" / "restaurant" / "logs");
    EXPECT_EQ(paths.DataPath().filename(), "data");
    // The packaged data is found (here in the source tree) and its resources load by name.
    auto config = Engine::Resources(paths.DataPath() / "resources").LoadText("Core/config");
    ASSERT_TRUE(config.has_value()) << paths.DataPath();
    EXPECT_FALSE(config->empty());
    EXPECT_FALSE(paths.IsBatchMode());

    // The redirected folders no longer contain the application name.
    paths.RedirectTo(root / "run");
    EXPECT_EQ(paths.PersistentDataPath(), root / "run" / "persistent");
    EXPECT_EQ(paths.TemporaryCachePath(), root / "run" / "cache");
    EXPECT_EQ(paths.LogsPath(), root / "run" / "logs");
    // The name becomes a folder name, so one that would climb out of the base folder is rejected.
    EXPECT_THROW(Engine::ApplicationPaths::Defaults("../escape"), std::invalid_argument);
}

}  // namespace
