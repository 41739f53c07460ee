/*
 * Exercises the logger from category parsing to live reconfiguration. A message takes its
 * categories from the signature of the calling function, then each registered configuration weighs
 * severity, category and priority before its output receives the text. The tests observe this
 * through the shared sink and a capture of the engine console, so a line that goes to the wrong
 * place shows up as well. Later tests change the registrations while a message is being written,
 * or patch the configuration behind a running logger.
 */
#include "framework/modules/foundation/Logger.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/foundation/EngineConsoleOutput.h"
#include "tests/framework/logger_configurator/LoggerFixture.h"

using namespace LoggerTesting;

// Callers whose categories the filter sees.
namespace Lumora::Assets {
// The calls pass no category, so the namespace, class and method around each call decide what the
// filter sees. Moving or renaming these callers changes the test results.
struct AssetsService {
    Logger& logger;
    void LoadResource() { logger.Log("asset warning", 0, Severity::Warning); }
    // A template member, whose signature can carry template arguments that must not end up in the
    // category.
    template <class T>
    void Store(T) { logger.Log("stored", 0, Severity::Warning); }
    void Later() {
        // The call sits inside the closure's own function, yet it has to count as a call from
        // AssetsService.
        auto deferred = [this] { logger.Log("from lambda", 0, Severity::Warning); };
        deferred();
    }
};
}  // namespace Lumora::Assets
namespace Lumora::Config {
struct ConfigReader {
    Logger& logger;
    void Read() { logger.Log("config warning", 0, Severity::Warning); }
};
}  // namespace Lumora::Config
// Lives outside any namespace, so its single category is the class name, GlobalCaller.
struct GlobalCaller {
    Logger& logger;
    void Run() { logger.Log("global", 0, Severity::Warning); }
};

namespace {

using Categories = std::vector<std::string>;
using Config::CategoryConfig;

// Each expected list runs from the outermost scope inwards, every entry extending the one before
// it. Return types, parameters, template arguments, lambdas and anonymous namespaces leave no
// trace in it.
TEST(LogCategoriesTest, SignaturesParseIntoNamespaceClassAndMethod) {
    struct Case {
        const char* signature;
        Categories expected;
    };
    // The awkward cases are names that contain the characters a parser splits on: operator<,
    // operator() and operator<<=, a space in operator bool, and functions returning function
    // pointers, where the name sits inside parentheses. A class in the global namespace gives its
    // own name without the method, and a free global function gives an empty list.
    const Case cases[] = {
        {"std::string Lumora::Assets::AssetsService::LoadResource(const std::string&, int)",
         {"Lumora", "Lumora.Assets", "Lumora.Assets.AssetsService", "Lumora.Assets.AssetsService.LoadResource"}},
        {"void Lumora::Config::Config::Update(const Lumora::PropertyTree&)",
         {"Lumora", "Lumora.Config", "Lumora.Config.Config", "Lumora.Config.Config.Update"}},
        {"Lumora::Assets::AssetsService::Lam2()::<lambda(int)>::<lambda()>",
         {"Lumora", "Lumora.Assets", "Lumora.Assets.AssetsService", "Lumora.Assets.AssetsService.Lam2"}},
        {"Lumora::Assets::AssetsService::F() const::<lambda()>",
         {"Lumora", "Lumora.Assets", "Lumora.Assets.AssetsService", "Lumora.Assets.AssetsService.F"}},
        {"std::string Lumora::Assets::Box<T>::Get(U) [with U = double; T = std::pair<int, int>]",
         {"Lumora", "Lumora.Assets", "Lumora.Assets.Box", "Lumora.Assets.Box.Get"}},
        {"void Lumora::Assets::{anonymous}::A::f()", {"Lumora", "Lumora.Assets", "Lumora.Assets.A", "Lumora.Assets.A.f"}},
        {"static std::vector<int>* G::M(int (*)(int))", {"G"}},
        {"std::string Global()", {}},
        {"bool Lumora::Cmp::operator<(const Lumora::Cmp&) const", {"Lumora", "Lumora.Cmp", "Lumora.Cmp.operator<"}},
        {"void Lumora::Cmp::operator()(int)", {"Lumora", "Lumora.Cmp", "Lumora.Cmp.operator()"}},
        {"Lumora::Cmp::operator bool() const", {"Lumora", "Lumora.Cmp", "Lumora.Cmp.operator bool"}},
        {"bool Lumora::Box<T>::operator<<=(int) [with T = std::pair<int, int>]", {"Lumora", "Lumora.Box", "Lumora.Box.operator<<="}},
        {"void (* Lumora::Table::Handler(int))(const std::string&)",
         {"Lumora", "Lumora.Table", "Lumora.Table.Handler"}},
        {"static int (* Lumora::Table::Pick() const)(int)", {"Lumora", "Lumora.Table", "Lumora.Table.Pick"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LogCategories::FromSignature(c.signature), c.expected) << c.signature;
}

class LoggerTest : public ::testing::Test {
protected:
    // The sink is shared by the whole process, so lines and the output count from an earlier test
    // would spoil the exact comparisons below.
    void SetUp() override { sink.Clear(); }
    std::shared_ptr<TestConfig> Capture(Severity filter = EverySeverity) {
        auto config = std::make_shared<TestConfig>();
        config->typeFilter = filter;
        return config;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (auto& line : sink.Lines()) texts.push_back(line.text);
        return texts;
    }
    // A fixture member, so it is already capturing before the test body builds its logger.
    Engine::Testing::LogCapture console;
};

// A warning from AssetsService matches both Lumora, which admits it, and Lumora.Assets, which
// wants errors. The deeper match wins, so all three asset calls are refused. ConfigReader matches
// Lumora alone and passes, and GlobalCaller matches nothing, which also admits.
TEST_F(LoggerTest, TheDeeperCategoryDecidesForTheCallersClass) {
    auto config = Capture();
    config->categories = std::vector<CategoryConfig>{{"Lumora", Severity::All}, {"Lumora.Assets", Severity::Error}};
    Logger logger(LoadersOf({config}));
    Lumora::Assets::AssetsService assets{logger};
    assets.LoadResource();
    assets.Store(1.5);
    assets.Later();
    Lumora::Config::ConfigReader{logger}.Read();
    GlobalCaller{logger}.Run();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"config warning", "global"}));

    // Generation off: categories never refuse.
    logger.SetAutogenerateCategories(false);
    // The same call that was refused above now passes, since without generated categories there is
    // nothing to match against the list.
    assets.LoadResource();
    EXPECT_EQ(Texts().back(), "asset warning");
}

TEST_F(LoggerTest, ACategoryMatchesExactlyAndChecksPriority) {
    auto config = Capture();
    // Two of these entries refuse everything but are written so that they must not match; the
    // third has the right name but demands priority 5.
    config->categories = std::vector<CategoryConfig>{{"lumora.assets", Severity::None},
                                                     {"GlobalCaller.Run", Severity::None},
                                                     {"Lumora.Config", Severity::All, 5}};
    Logger logger(LoadersOf({config}));
    Lumora::Assets::AssetsService{logger}.LoadResource();  // case differs: no match
    GlobalCaller{logger}.Run();                            // a global caller has no method category
    Lumora::Config::ConfigReader{logger}.Read();           // priority 0 below 5
    EXPECT_EQ(Texts(), (std::vector<std::string>{"asset warning", "global"}));
    Categories categories{"Lumora.Config"};
    // The priority limit is inclusive: 5 passes against a minimum of 5, and 4 does not.
    EXPECT_TRUE(logger.CanDisplayLog(5, Severity::Info, categories));
    EXPECT_FALSE(logger.CanDisplayLog(4, Severity::Info, categories));
}

// Of the three filters, a warning passes the first two, so its builder runs twice. Severity None
// passes none of them and leaves the count at 2. Info passes the unrestricted one alone and brings
// it to 3.
TEST_F(LoggerTest, BuildersRunOncePerAdmittingOutputAndNeverWhenNoneAdmits) {
    auto warnings = Capture(Severity::Warning);
    auto all = Capture();
    auto errors = Capture(Severity::Error);
    Logger logger(LoadersOf({warnings, all, errors}));
    // The three configurations name the same output class, and the logger reuses the object made
    // for the first.
    EXPECT_EQ(sink.outputsMade, 1);  // one output class, one object
    int built = 0;
    logger.Log([&] { ++built; return std::string("built"); }, 0, Severity::Warning);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(sink.Lines().size(), 2u);
    logger.Log([&] { ++built; return std::string("never"); }, 0, Severity::None);
    logger.Log([&] { ++built; return std::string("info"); }, 0, Severity::Info);
    EXPECT_EQ(built, 3);

    // The format is applied lazily too, and never throws.
    sink.Clear();
    // Two inline arguments are filled and the count says so; the third slot and the span stay
    // empty.
    Lumora::FilteredLogger::MessageArgs args{"{0} of {1}", 3, 7, {}, 2, {}};
    logger.LogFormat(args, 0, Severity::Error);
    // With a count of zero the format is sent as it stands, braces included, even though the
    // argument slots are still filled.
    args.argsCount = 0;
    logger.LogFormat(args, 0, Severity::Error);
    // Index 5 has no argument. Instead of failing, the logger writes the raw format followed by
    // the arguments, giving "{0} and {5} 3 7".
    args.format = "{0} and {5}";
    args.argsCount = 2;
    logger.LogFormat(args, 0, Severity::Error);
    // Each text appears twice because an error passes both the unrestricted filter and the error
    // filter.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"3 of 7", "3 of 7", "{0} of {1}", "{0} of {1}", "{0} and {5} 3 7",
                                                 "{0} and {5} 3 7"}));
    EXPECT_EQ(console.Count(Engine::LogType::Error), 0u);
}

TEST_F(LoggerTest, ConfigurationMistakesAreWarnedAbout) {
    auto early = Capture();
    early->disableBuiltIn = false;
    auto duplicated = Capture();
    // The repeated A.B entries disagree on their filter, which makes it possible to tell which of
    // them was kept.
    duplicated->categories = std::vector<CategoryConfig>{{"A.B", Severity::None}, {"A", Severity::All}, {"A.B", Severity::All}};
    Logger logger(LoadersOf({early, duplicated}));
    const auto lines = sink.Lines();
    ASSERT_EQ(lines.size(), 1u);  // only the output registered before the duplicated one sees it
    EXPECT_EQ(lines[0].severity, Severity::Warning);
    EXPECT_NE(lines[0].text.find("' contains duplicate categories:\nA.B\nFirst found category will be used and duplicates "
                                 "will be removed. Remove duplicates from config to get rid of this warning."),
              std::string::npos);
    const auto registered = logger.OutputConfigurations();
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[1]->sortedCategories.size(), 2u);
    // A would show All here, so None at the front also proves that the deeper A.B is sorted ahead
    // of A.
    EXPECT_EQ(registered[1]->sortedCategories[0].logTypeFilter, Severity::None);  // the first one kept

    sink.Clear();
    // Adding a registered configuration again changes nothing but warns through both existing
    // outputs, hence two equal lines.
    logger.AddConfig(duplicated);
    EXPECT_EQ(logger.OutputConfigurations().size(), 2u);
    EXPECT_EQ(Texts(), (std::vector<std::string>(2, "You are trying to load already loaded config.")));
}

TEST_F(LoggerTest, TheBuiltInOutputStepsAsideAndComesBack) {
    auto disabling = Capture();
    Logger::Loaders loaders = LoadersOf({disabling});
    // Loading the built-in output last shows that it stays out even when the disabling
    // configuration was registered before it.
    loaders.push_back(std::make_unique<BuiltInOutputConfigLoader>());  // after the disabling one
    Logger logger(std::move(loaders));
    ASSERT_EQ(logger.OutputConfigurations().size(), 1u);
    EXPECT_EQ(logger.DefaultOutputConfiguration()->config, disabling);
    logger.Log("to capture", 0, Severity::Info);
    EXPECT_FALSE(console.Contains("to capture"));

    // With the disabling configuration gone, the built-in one is registered again without being
    // added by hand.
    logger.RemoveConfig(disabling);
    ASSERT_EQ(logger.OutputConfigurations().size(), 1u);
    EXPECT_NE(dynamic_cast<BuiltInOutputConfig*>(logger.DefaultOutputConfiguration()->config.get()), nullptr);
    Engine::Testing::TestWorld world;
    auto& object = world.CreateGameObject("Kiosk");
    logger.Log("with context", 0, Severity::Info, Output::LogContext(object));
    // Destroyed before the messages are read, so "Kiosk" can appear below only if the name was
    // taken while logging.
    world.Destroy(object);
    world.StepFrame();
    // Declared outside the block so that the context outlives the object it refers to.
    Output::LogContext dead;
    {
        auto& gone = world.CreateGameObject("Gone");
        dead = Output::LogContext(gone);
        world.Destroy(gone);
        world.StepFrame();
    }
    // A context whose object is gone must not lose the message; it is written with an empty
    // context name.
    logger.Log("dead context", 0, Severity::Info, dead);
    const auto messages = console.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].context, "Kiosk");
    EXPECT_EQ(messages[1].message, "dead context");
    EXPECT_EQ(messages[1].context, "");
}

// An output that reconfigures the logger from inside a message.
class ReentrantOutput : public Output::ILoggerOutput {
public:
    // Runs once, during the next message without a context, and is then cleared.
    std::function<void()> onMessage;
    void Log(std::string_view, std::uint32_t, Severity, const Output::LogContext&) override {}
    void Log(std::string_view message, std::uint32_t, Severity) override {
        seen.emplace_back(message);
        // The hook is taken out before it runs. If it logs to this same output, the nested call
        // finds no hook and cannot recurse without end, unless the hook has set a new one.
        if (auto hook = std::exchange(onMessage, nullptr)) hook();
        afterHook.emplace_back(message);  // the message must outlive what the hook logged
    }
    std::vector<std::string> seen;
    std::vector<std::string> afterHook;
};

class ReentrantConfig : public TestConfig {
public:
    std::shared_ptr<ReentrantOutput> output = std::make_shared<ReentrantOutput>();
    Config::OutputProvider OutputProviderType() const override {
        // Hands out the same object every time, so the test can reach the output the logger uses.
        // The distinct name keeps it from being shared with CaptureOutput.
        return {"Tests.ReentrantOutput", [o = output] { return o; }};
    }
};

// The outer message reaches the reentrant output first, whose hook removes both configurations and
// logs again. The nested message finds no registrations and goes nowhere, while the outer one
// finishes its walk over the list it started with.
TEST_F(LoggerTest, AnOutputMayChangeTheRegistrationsWhileAMessageIsWritten) {
    auto reentrant = std::make_shared<ReentrantConfig>();
    auto later = Capture();
    Logger logger(LoadersOf({reentrant, later}));
    reentrant->output->onMessage = [&] {
        logger.RemoveConfig(reentrant);  // the list the message walks is replaced
        logger.RemoveConfig(later);
        logger.Log("nested", 0, Severity::Info);
    };
    logger.Log("outer", 0, Severity::Info);
    EXPECT_EQ(reentrant->output->seen, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"outer"}));  // the outer message still reached its second output
    EXPECT_TRUE(logger.OutputConfigurations().empty());
}

// Formatted messages logged from inside an output, deeper than the thread
// keeps texts for, each keep their own text: the outer one reaches its
// second output whole, and every nested one reads as it was written.
TEST_F(LoggerTest, FormattedMessagesLoggedInsideAnOutputKeepTheirOwnTexts) {
    auto reentrant = std::make_shared<ReentrantConfig>();
    auto later = Capture();
    Logger logger(LoadersOf({reentrant, later}));
    int depth = 0;
    // A std::function rather than a plain lambda, because the body has to refer to itself in order
    // to install itself again.
    std::function<void()> nest = [&] {
        // The seventh call stops here without logging, which leaves six nested messages plus the
        // outer one.
        if (++depth > 6) return;
        // The format arguments may refer to this string, so it has to stay alive until LogFormat
        // returns.
        const std::string level = "level number " + std::to_string(depth) + " of the nested messages";
        const Lumora::FilteredLogger::MessageArgs nested{"{0}!", level, {}, {}, 1, {}};
        // Must be set before logging, since the output clears its hook each time it runs one.
        reentrant->output->onMessage = nest;
        logger.LogFormat(nested, 0, Severity::Info);
    };
    reentrant->output->onMessage = nest;
    const std::string word = "a text long enough to live outside the string itself";
    const Engine::TextFormat::FormatArg many[] = {1, word, 2.5};
    Lumora::FilteredLogger::MessageArgs outer{"outer {0} {1} {2}", {}, {}, {}, 0, many};
    // This count makes the formatter take its arguments from the span instead of the three inline
    // slots, which are empty here.
    outer.argsCount = Lumora::FilteredLogger::MessageArgs::ParametersCount;
    logger.LogFormat(outer, 0, Severity::Info);
    const std::string outerText = "outer 1 " + word + " 2.5";
    // Messages are noted on the way in, so the outer one is first and level 6 is last.
    ASSERT_EQ(reentrant->output->seen.size(), 7u);
    EXPECT_EQ(reentrant->output->seen[0], outerText);
    EXPECT_EQ(reentrant->output->seen[6], "level number 6 of the nested messages!");
    // These are noted on the way out, after each hook returns, so the order is reversed: level n
    // sits at index 6 - n and the outer message comes last. Level 2 is therefore at index 4.
    ASSERT_EQ(reentrant->output->afterHook.size(), 7u);
    EXPECT_EQ(reentrant->output->afterHook[6], outerText);
    EXPECT_EQ(reentrant->output->afterHook[4], "level number 2 of the nested messages!");
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 7u);
    // Each nested message reached the second output before the outer one did.
    EXPECT_EQ(texts[0], "level number 6 of the nested messages!");
    EXPECT_EQ(texts[5], "level number 1 of the nested messages!");
    EXPECT_EQ(texts[6], outerText);
}

// Adds nothing to the fixture; it gives the tests driven by JSON a suite name of their own.
class ConfiguredLoggerTest : public LoggerTest {};

// The filter starts at 6, which refuses info and admits warnings. The patch sets it to 4, which
// refuses warnings too but still admits errors, and the change applies without rebuilding the
// logger.
TEST_F(ConfiguredLoggerTest, APatchToTheNodesTypeFilterChangesTheNextMessage) {
    ConfiguredLogging logging(std::string(R"({")") + NodeKey +
                              R"(":{"releaseBuildFilterSettings":{"outputType":"Tests.CaptureOutput","typeFilter":6,
                                   "autogenerateCategories":false}}})");
    auto logger = logging.MakeLogger();
    logger->Log("before binding", 0, Severity::Info);  // the built-in console
    EXPECT_TRUE(console.Contains("before binding"));
    // The logger already exists, so binding has to reach it through its loader and replace the
    // built-in output.
    logging.Bind();
    ASSERT_EQ(logger->OutputConfigurations().size(), 1u);
    EXPECT_FALSE(logger->AutogenerateCategories());
    // Holding the pointer keeps the object alive, so the comparison after the patch cannot be
    // fooled by a new object at the same address.
    const auto output = logger->OutputConfigurations()[0]->output;
    logger->Log("info refused", 0, Severity::Info);
    logger->Log("warning admitted", 0, Severity::Warning);
    // The filter is given as a string here and as a number above; both forms are accepted.
    logging.Patch(std::string(R"({")") + NodeKey + R"(":{"releaseBuildFilterSettings":{"typeFilter":"4"}}})");
    logger->Log("warning refused", 0, Severity::Warning);
    logger->Log("error admitted", 0, Severity::Error);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"warning admitted", "error admitted"}));
    ASSERT_EQ(logger->OutputConfigurations().size(), 1u);
    EXPECT_EQ(logger->OutputConfigurations()[0]->output, output);  // registered anew, same output object
    EXPECT_FALSE(console.Contains("refused"));
}

// Without a node the defaults apply: info is refused and warnings reach the engine console,
// although the default configuration itself disables the built-in output.
TEST_F(ConfiguredLoggerTest, AConfigurationWithoutTheNodeLogsWarningsAndErrorsToTheEngineConsole) {
    ConfiguredLogging logging(R"({"diagnostics":{}})");
    auto logger = logging.MakeLogger();
    logging.Bind();
    // Discards whatever was logged during setup, so the exact count below covers just the two
    // messages that follow.
    console.Clear();
    logger->Log("quiet", 0, Severity::Info);
    logger->Log("loud", 0, Severity::Warning);
    const auto messages = console.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "loud");
    EXPECT_TRUE(logger->DefaultOutputConfiguration()->config->DisableBuiltInOutput());
}

}  // namespace
