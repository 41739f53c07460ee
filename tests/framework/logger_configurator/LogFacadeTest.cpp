/*
 * Checks the static logging facade in its two states: unbound, where calls land in the engine
 * console, and bound, where a configuration node decides what passes. The first test sends each
 * message form through the facade and reads the results back from a console capture. The second
 * drives the configurator service through its lifecycle and shows that its node appears after the
 * fixture binds the configuration, not when the service initializes.
 */
#include "framework/modules/foundation/Log.h"

#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorService.h"
#include "tests/framework/logger_configurator/LoggerFixture.h"

namespace {

using Lumora::Log;
using Lumora::FilteredLogger::Severity;

// Before any configuration is bound the facade writes every severity to the engine console.
TEST(LogFacadeTest, FormsPackTheirArgumentsAndReachTheEngineConsole) {
    Engine::Testing::LogCapture console;
    EXPECT_TRUE(Log::IsCreated());
    Log::Info("plain");
    Log::WarningFormat("{0} of {1}", 3, 7);
    // The leading unsigned 5 is taken as the priority, not as a format argument, so {0:F2} applies
    // to 1.5 and gives "1.50".
    Log::ErrorFormat(5u, "{0:F2}", 1.5);
    const Engine::TextFormat::FormatArg values[] = {1, "two", 3.5};
    Log::InfoFormat("{0} {1} {2}", std::span<const Engine::TextFormat::FormatArg>(values));
    Log::Warning([] { return std::string("built"); });
    Log::Error("{0} kept", 0u);  // no format without the Format form
    const auto messages = console.messages();
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0].message, "plain");
    EXPECT_EQ(messages[1].message, "3 of 7");
    EXPECT_EQ(messages[1].type, Engine::LogType::Warning);
    EXPECT_EQ(messages[2].message, "1.50");
    EXPECT_EQ(messages[3].message, "1 two 3.5");
    EXPECT_EQ(messages[4].message, "built");
    EXPECT_EQ(messages[5].message, "{0} kept");
    EXPECT_FALSE(Log::CanDisplayLog(Severity::None));
    EXPECT_TRUE(Log::CanDisplayLog(Severity::Info));
}

// The configurator service answers the node its loader read, and starts at once.
TEST(LogFacadeTest, TheConfiguratorServiceHandsOutTheLoadedNode) {
    Engine::Testing::LogCapture console;
    LoggerTesting::ConfiguredLogging logging(R"({})");
    Lumora::FilteredLoggerConfigurator::LoggerConfiguratorService service;
    EXPECT_EQ(service.LoggerOutputConfig(), nullptr);
    // Declared before the three subscriptions, so it is destroyed after them and their handlers
    // never refer to a dead vector.
    std::vector<std::string> events;
    auto a = service.WillInitialize().Subscribe([&] { events.push_back("will"); });
    auto b = service.InitializationSucceeded().Subscribe([&] { events.push_back("succeeded"); });
    auto c = service.Deinitialized().Subscribe([&] { events.push_back("deinitialized"); });
    auto& base = static_cast<Lumora::ICoreServiceBase&>(service);
    base.Initialize();
    base.Initialize();
    EXPECT_TRUE(base.IsInitialized());
    // The second Initialize is refused with this message, which the capture sees because nothing
    // is bound yet.
    EXPECT_TRUE(console.Contains("Cannot initialize service of type 'Lumora.FilteredLoggerConfigurator.LoggerConfiguratorService'. "
                                 "It's already initialized."));
    logging.Bind();  // the facade's own logger reads the node now
    ASSERT_NE(service.LoggerOutputConfig(), nullptr);
    // The JSON was an empty object, so 6 is the filter the node has without any setting.
    EXPECT_EQ(service.LoggerOutputConfig()->releaseBuildFilterSettings.typeFilter, static_cast<Severity>(6));
    base.Deinitialize();
    base.Deinitialize();
    // The refused second Initialize raises no events, while a repeated Deinitialize raises its
    // event again.
    EXPECT_EQ(events, (std::vector<std::string>{"will", "succeeded", "deinitialized", "deinitialized"}));
}

}  // namespace
