/*
 * Starts the whole framework on a test world whose Java side is simulated, and lets a test drive
 * it frame by frame. Boot writes a configuration file and sets up Core from it, Settle passes Java
 * answers on to the frames, and the remaining helpers read back recorded calls and files. Core
 * holds a plain pointer to the current world, so it is torn down before that world is replaced or
 * destroyed.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"
#include "tests/support/FrameworkStart.h"

namespace ConsentTesting {

// The framework over the simulated publisher classes, with a configuration of
// the test's own (Boot) or the packaged one (BootPackaged). Relaunch starts a
// new world on the same persistent folder and the prefs the platforms keep.
class ConsentFrameworkFixture : public ::testing::Test {
protected:
    ConsentFrameworkFixture() { Fresh(); }
    // Members are destroyed only after this body, so the world is still there while Core shuts
    // down. The folder goes last, when nothing running needs its files.
    ~ConsentFrameworkFixture() override {
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        Lumora::Utility::ThreadUtility::Reset();
        std::filesystem::remove_all(root);
    }

    // Makes the calling thread the main thread and caches the paths of the current world. It has
    // to run again whenever `world` is replaced, or the cached paths would be those of the old
    // one.
    void Fresh() {
        Lumora::Utility::ThreadUtility::Reset();
        Lumora::Utility::ThreadUtility::SetMainThreadId();
        Lumora::Host::Application::CacheRuntimeValues(world->paths());
    }

    // `nodes`: JSON members added to a minimal configuration.
    void Boot(const std::string& nodes) {
        Platform::Android::RegisterStandIns(bridge());
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*types);
        if (extraTypes) extraTypes(*types);
        // The comma before `nodes` is added here, so pass members without a leading one, such as
        // "usercentrics":{...}. An empty string adds nothing and leaves valid JSON.
        const std::string config =
            R"({"diagnostics":{"throwExceptions":"false"},)"
            R"("Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator":)"
            R"({"releaseBuildFilterSettings":{"typeFilter":7}})" +
            (nodes.empty() ? std::string() : "," + nodes) + "}";
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), config,
                                                    Lumora::Utility::TargetDirectory::Global);
        // The hash is taken from the same text that was written to the file, so the two have to
        // stay in step.
        Core::SetUp({world.get(), types, root, Lumora::Utility::CryptographyUtility::MD5(config)});
    }
    void BootPackaged() { TestSupport::StartPackagedFramework(*world); }

    // A new launch: the same persistent folder and the kept prefs.
    void Relaunch(const std::vector<std::string>& keptPrefs, const std::vector<std::string>& keptIntPrefs = {}) {
        Core::TearDown();
        const std::filesystem::path persistent = world->paths().PersistentDataPath();
        auto next = std::make_unique<Engine::Testing::TestWorld>();
        next->paths().SetPersistentDataPath(persistent);
        // Only the named keys survive. A key the old world never had is skipped, so it stays
        // absent instead of turning up with a default value.
        for (const std::string& key : keptPrefs)
            if (world->prefs().HasKey(key)) next->prefs().SetString(key, world->prefs().GetString(key));
        for (const std::string& key : keptIntPrefs)
            if (world->prefs().HasKey(key)) next->prefs().SetInt(key, world->prefs().GetInt(key));
        // The old world is kept alive, so references a test still holds into it stay valid. The
        // new world is not booted here; the test calls Boot or BootPackaged itself.
        previous_.push_back(std::move(world));
        world = std::move(next);
        Fresh();
    }

    // The Java thread answers, then frames hand the answers over.
    void Settle(int rounds = 3) {
        // Waiting comes before the frame, so the answers are ready to be handed over in it.
        // Several rounds are needed when a handed-over answer leads to another Java call.
        for (int i = 0; i < rounds; ++i) {
            bridge().WaitUntilIdle();
            world->StepFrame();
        }
    }

    Platform::Java::JavaBridge& bridge() { return world->GetSystem<Platform::Java::JavaBridge>(); }
    Platform::Android::ConsentPlatformSettings& platform() {
        return world->GetSystem<Platform::Android::ConsentPlatformSettings>();
    }

    std::vector<Platform::Java::JavaCallRecord> Calls(const std::string& method) {
        std::vector<Platform::Java::JavaCallRecord> found;
        for (const auto& call : bridge().CallLog())
            if (call.method == method) found.push_back(call);
        return found;
    }

    // A file that cannot be opened gives no lines, so FileHas returns false for a missing file as
    // well as for missing text.
    std::vector<std::string> FileLines(const std::string& relative) {
        std::vector<std::string> lines;
        std::ifstream file(world->paths().PersistentDataPath() / relative);
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    bool FileHas(const std::string& relative, const std::string& text) {
        // Looks at one line at a time, so a text containing a line break is never found.
        for (const std::string& line : FileLines(relative))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Types of the test's own, registered after the framework's.
    std::function<void(Lumora::Utility::ReflectionUtility&)> extraTypes;
    // Declared before the worlds and therefore destroyed after them, so it is still there while
    // they shut down.
    Engine::Testing::LogCapture log;
    std::vector<std::unique_ptr<Engine::Testing::TestWorld>> previous_;
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
    std::filesystem::path root = Engine::Testing::MakeTemporaryFolder("consent-framework");
};

}  // namespace ConsentTesting
