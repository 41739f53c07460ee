/*
 * Boots the packaged framework on top of the loaded restaurant scene, runs it for a second, quits
 * it and checks the log for the start and the shutdown in order. An extra logger output is
 * registered first, because the lines looked for are plain information. The log messages are
 * copied out before the world and the capture go, and the output is removed before the checks, so
 * a failed check does not leave it registered for other tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/EngineConsoleOutput.h"
#include "framework/modules/foundation/ILoggerOutputConfig.h"
#include "framework/modules/foundation/Log.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "game/scene/RestaurantScene.h"
#include "tests/support/FrameworkStart.h"
#include "tests/support/ReturningPlayer.h"

namespace {

// The packaged logger node admits warnings and errors only; this output shows
// the host's information lines as well.
class EveryLine : public Lumora::FilteredLogger::Config::ILoggerOutputConfig {
public:
    const std::vector<Lumora::FilteredLogger::Config::CategoryConfig>* Categories() override { return nullptr; }
    Lumora::FilteredLogger::Severity TypeFilter() const override { return Lumora::FilteredLogger::EverySeverity; }
    Lumora::FilteredLogger::Config::OutputProvider OutputProviderType() const override {
        // The type name goes with a factory, so the logger can create the console output itself
        // when it needs one.
        return {Lumora::FilteredLogger::Output::EngineConsoleOutput::FullName,
                [] { return std::make_shared<Lumora::FilteredLogger::Output::EngineConsoleOutput>(); }};
    }
    bool DisableBuiltInOutput() const override { return false; }
};

// As the runner does: the packaged configuration after the first scene, the
// services stopped on quit.
TEST(FrameworkBootTest, ThePackagedConfigurationStartsTheFrameworkAndQuitStopsIt) {
    // Held in a variable because RemoveConfig below must be given the same object that AddConfig
    // received.
    auto everyLine = std::make_shared<EveryLine>();
    Lumora::Log::AddConfig(everyLine);
    std::vector<std::string> lines;
    {
        // Declared before the world, so it is destroyed after it and still captures while the
        // world is torn down.
        Engine::Testing::LogCapture log;
        Engine::Testing::TestWorld world;
        TestSupport::MarkOnboardingDone(world.prefs());
        Game::RestaurantScene::Register(world);
        world.LoadScene(Game::RestaurantScene::BuildIndex);
        TestSupport::StartPackagedFramework(world);
        world.Advance(1.0f);
        Lumora::FrameworkBoot::Quit(world);
        for (const auto& m : log.messages()) lines.push_back(m.message);
    }
    Lumora::Log::RemoveConfig(everyLine);
    const std::vector<std::string> expected = {
        "'Core' initialization finished with success.",
        "Deinitializing Core class of type 'Core'",
        "Deinitialize service of type 'Lumora.Input.InputService'",
        "Deinitialize service of type 'Lumora.ActivityService'",
    };
    // Each search starts where the last one matched, so the lines must come in this order, though
    // others may lie between them. The comparison is on the whole message, not on a part of it.
    auto at = lines.begin();
    for (const auto& line : expected) {
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << line;
    }
}

}  // namespace
