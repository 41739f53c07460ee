/*
 * Drives the Core facade from a packaged configuration file to running services and back down,
 * including the activity and input services behind it. Boot writes config.json into a temporary
 * folder and passes Core the test world, the type registry, that folder and the MD5 of the text.
 * The framework creates the fakes itself from type names in the configuration, so they reach the
 * tests through static members. Steps they hold back go on when a test calls a stored callback.
 * Core and those statics outlive a single test, so SetUp and TearDown return them to a known
 * state.
 */
#include "framework/modules/services_facade/Core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/CryptographyUtility.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/json_serializer/JsonParser.h"
#include "framework/modules/services_facade/ActivityService.h"
#include "framework/modules/services_facade/ServicesFacadeTypes.h"

namespace {

namespace fs = std::filesystem;

// A UI whose activity window shows and hides when the test says so.
class FakeUIService : public Lumora::CoreService, public Lumora::IUIService {
public:
    // Static for two reasons: the framework creates the service, and the callbacks must stay
    // callable after it has been destroyed, which the late-answer test relies on.
    static inline std::vector<std::function<void(bool)>> pendingShows;
    static inline std::vector<std::function<void(bool)>> pendingHides;
    void RequestBack() override {}
    // Answering true sends the activity service down the window path, where callers wait for a
    // show or hide to be answered.
    bool HasActivityWindow() const override { return true; }
    void ShowActivityWindow(bool, std::function<void(bool)> done) override { pendingShows.push_back(std::move(done)); }
    void HideActivityWindow(bool, std::function<void(bool)> done) override { pendingHides.push_back(std::move(done)); }
};

// A state machine that switches at once unless the test holds it mid-switch.
class FakeStateService : public Lumora::CoreService, public Lumora::IStateService {
public:
    // Lets a test reach the instance the framework created. It is valid only while that instance
    // exists.
    static inline FakeStateService* live = nullptr;
    FakeStateService() { live = this; }
    ~FakeStateService() override {
        // The check keeps an older instance from clearing the pointer when a newer one has already
        // taken its place.
        if (live == this) live = nullptr;
    }
    void StartUp() override { started = true; }
    void ShutDown(std::function<void()> callback) override { callback(); }
    void RequestBack() override {}
    bool IsStarted() const override { return started; }
    bool IsShuttingDown() const override { return false; }
    bool IsSwitchingStates() const override { return switching; }
    std::string ActiveStateId() const override { return active; }
    void EnterState(std::string_view id) override { Switch(std::string(id)); }
    // Leaves to "game" whatever id is given, so that is the state a test expects after an exit.
    void ExitState(std::string_view) override { Switch("game"); }
    Engine::Event<std::string_view>& ActiveStateChanged() override { return changed_; }
    Engine::Event<bool>& StartSucceeded() override { return startSucceeded_; }

    // Listeners receive the state that was left, while ActiveStateId() already gives the new one.
    // Going from "game" to "busy" invokes the event with "game". The local copy keeps the text
    // behind the string_view alive during the call.
    void Switch(std::string next) {
        std::string previous = std::exchange(active, std::move(next));
        changed_.Invoke(previous);
    }
    bool started = false;
    // Set directly by a test to imitate a switch that is still under way.
    bool switching = false;
    std::string active = "game";

private:
    Engine::Event<std::string_view> changed_;
    Engine::Event<bool> startSucceeded_;
};

// Holds the start until the test lets it go on.
class HeldRemoteConfigHandler : public Lumora::IRemoteConfigHandler {
public:
    static inline std::function<void()> pending;
    // Holding the start takes both this answer and waitForRemoteConfig in the configuration.
    bool IsAwaitable() const override { return true; }
    void Initialize(std::function<void()> done) override { pending = std::move(done); }
    void Deinitialize(std::function<void()> callback) override { callback(); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Engine::Testing::MakeTemporaryFolder("core-facade");
        Lumora::Host::Application::CacheRuntimeValues(world.paths());
        auto types = std::make_shared<Lumora::Utility::ReflectionUtility>();
        Lumora::RegisterFrameworkTypes(*types);
        // The fakes are registered for every test, but a test gets them only by naming them in its
        // configuration. The empty required list is deliberate: a service without such a list
        // would wait for every keyed service.
        Lumora::Utility::RegisterType<FakeUIService>(*types, "Tests.FakeUIService", "Tests")
            .Base<Lumora::CoreService>()
            .Base<Lumora::IUIService>()
            .Attribute(std::string(Lumora::RequiredServicesAttribute::Name), "");
        Lumora::Utility::RegisterType<FakeStateService>(*types, "Tests.FakeStateService", "Tests")
            .Base<Lumora::CoreService>()
            .Base<Lumora::IStateService>()
            .Attribute(std::string(Lumora::RequiredServicesAttribute::Name), "");
        Lumora::Utility::RegisterType<HeldRemoteConfigHandler>(*types, "Tests.HeldRemoteConfigHandler", "Tests")
            .Base<Lumora::IRemoteConfigHandler>();
        registry = types;
        // These statics would otherwise still hold callbacks from the previous test, and checks
        // such as pendingShows.size() being 1 would count them.
        FakeUIService::pendingShows.clear();
        HeldRemoteConfigHandler::pending = nullptr;
        FakeUIService::pendingHides.clear();
    }
    void TearDown() override {
        // Core goes down first, while the world it was given and the temporary folder still exist.
        Core::TearDown();
        Lumora::Exceptions::Deinitialize();
        fs::remove_all(root);
    }
    // The packaged file is `configText` with a logger node that admits every
    // severity, so the host's information lines reach the capture.
    static std::string Packaged(std::string configText) {
        // Text that is not enclosed in braces passes through unchanged, so the corrupt-file test
        // really gets its broken text onto disk.
        if (configText.size() >= 2 && configText.front() == '{' && configText.back() == '}') {
            const std::string logger = R"("Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator":)"
                                       R"({"releaseBuildFilterSettings":{"typeFilter":7}})";
            // The logger node goes right after the opening brace. "{}" becomes the node alone in
            // braces, while an object with content gets a comma between the node and its first
            // key.
            configText = "{" + logger + (configText == "{}" ? "" : ",") + configText.substr(1);
        }
        return configText;
    }
    // Writes the file and starts Core from it. Unless the configuration turns off the automatic
    // start or holds it, the start is over when this returns.
    void Boot(std::string configText) {
        configText = Packaged(std::move(configText));
        Lumora::Utility::FileUtility::WriteTextFile((root / "Core/config.json").string(), configText,
                                                    Lumora::Utility::TargetDirectory::Global);
        // The hash is taken from the wrapped text, the same string that was written, so it matches
        // the file.
        Core::SetUp({&world, registry, root, Lumora::Utility::CryptographyUtility::MD5(configText)});
    }

    Engine::Testing::TestWorld world;
    fs::path root;
    std::shared_ptr<Lumora::Utility::ReflectionUtility> registry;
};

// Follows one full life: nothing before the set-up, a start with the default services, a stop that
// clears them, and a second start on the same set-up.
TEST_F(CoreTest, StartsFromThePackagedConfigurationAndStopsOnRequest) {
    EXPECT_EQ(Core::GetService<Lumora::IActivityService>(), nullptr) << "nothing before the set-up";
    std::vector<std::string> events;
    // The listeners are added before Boot because the first two events fire during it.
    Core::WillInitialize().Add([&] { events.push_back("WillInitialize"); });
    Core::InitializationSucceeded().Add([&] { events.push_back("InitializationSucceeded"); });
    Core::WillDeinitialize().Add([&] { events.push_back("WillDeinitialize"); });
    Core::Deinitialized().Add([&] { events.push_back("Deinitialized"); });
    Engine::Testing::LogCapture log;
    Boot(R"({"diagnostics":{"throwExceptions":"false"}})");

    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"WillInitialize", "InitializationSucceeded"}));
    ASSERT_NE(Core::Activity(), nullptr);
    EXPECT_EQ(Core::Activity(), Core::GetService<Lumora::IActivityService>());
    EXPECT_EQ(Core::Activity(), Core::GetService<Lumora::ActivityService>());
    ASSERT_NE(Core::Input(), nullptr);
    EXPECT_NE(Core::Input()->EventSystem(), nullptr);
    EXPECT_NE(world.Find("Event System"), nullptr);
    // No state service is configured, so the accessor has nothing to give.
    EXPECT_EQ(Core::States(), nullptr);
    EXPECT_NE(Core::RemoteConfigHandler(), nullptr) << "the plug-ins handler by default";
    std::vector<std::string> lines;
    for (const auto& m : log.messages()) lines.push_back(m.message);
    const std::vector<std::string> expected = {
        "Will initialize service asynchronously: IActivityService", "Initialize service of type 'Lumora.ActivityService'",
        "Will initialize service synchronously: IInputService", "Initialize service of type 'Lumora.Input.InputService'",
        "'Core' initialization finished with success."};
    // Each search begins where the last match was found. That enforces the order but allows other
    // messages in between, and it works because the five expected lines all differ.
    auto at = lines.begin();
    for (const auto& line : expected) {
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << line;
    }

    bool done = false;
    Core::Deinitialize([&] { done = true; });
    // The stop is given one frame to finish before its results are checked.
    world.StepFrame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_EQ(events.back(), "Deinitialized");
    EXPECT_EQ(Core::Activity(), nullptr);
    EXPECT_EQ(Core::Input(), nullptr);
    EXPECT_EQ(Core::GetService<Lumora::IActivityService>(), nullptr);
    EXPECT_EQ(Core::Config(), nullptr);
    EXPECT_EQ(world.Find("Event System"), nullptr);

    Core::Initialize();  // a new start rebuilds everything
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_NE(Core::Activity(), nullptr);
}

TEST_F(CoreTest, StartUpTakesTheJsonLimitsOfTheConfiguration) {
    using Lumora::Serialization::Json::JsonParser;
    // The parser limits are static and would carry over into later tests, so they are saved here
    // and put back at the end.
    const auto defaults = JsonParser::Limits();
    // The limits are written as JSON strings and must still arrive as numbers. maxDepth is left
    // out and must keep its earlier value.
    Boot(R"({"jsonParser":{"maxValues":"10","maxInputBytes":"4096"}})");
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_EQ(JsonParser::Limits().maxValues, 10u);
    EXPECT_EQ(JsonParser::Limits().maxInputBytes, 4096u);
    EXPECT_EQ(JsonParser::Limits().maxDepth, defaults.maxDepth);
    JsonParser::SetLimits(defaults);
}

TEST_F(CoreTest, WaitsForInitializeWhenTheConfigurationSaysSo) {
    Boot(R"({"servicesFacade":{"initializeCoreAutomatically":false}})");
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_EQ(Core::Activity(), nullptr);
    bool outcome = false;
    // With nothing to wait for, the callback runs before Initialize returns, so the local variable
    // can be checked at once.
    Core::Initialize([&](bool result) { outcome = result; });
    EXPECT_TRUE(outcome);
}

// An older build may have stored a remote patch that addressed the start
// switch by path; it must not keep every later launch from starting.
TEST_F(CoreTest, AStoredPatchCannotKeepTheFrameworkFromStarting) {
    const std::string packaged = R"({"servicesFacade":{"initializeCoreAutomatically":true}})";
    using Lumora::Utility::FileUtility;
    using Lumora::Utility::TargetDirectory;
    // If this patch took effect, Core would stay unstarted after Boot, as in the test above.
    FileUtility::WriteTextFile("lastPatch.json", R"({"servicesFacade/initializeCoreAutomatically":false})",
                               TargetDirectory::PersistentDataPath);
    FileUtility::WriteTextFile("lastCounterPatch.json", R"({"servicesFacade/initializeCoreAutomatically":true})",
                               TargetDirectory::PersistentDataPath);
    // Boot hashes the text after Packaged has added the logger node, so the stored hash needs the
    // same wrapping. Only then do the patch files count as belonging to this configuration.
    world.prefs().SetString("Core_PatchedConfigHash", Lumora::Utility::CryptographyUtility::MD5(Packaged(packaged)));
    Engine::Testing::LogCapture log;
    Boot(packaged);
    EXPECT_TRUE(log.Contains("Remote patches may not change 'servicesFacade'"));
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_EQ(Core::Config()->GetProperty("servicesFacade/initializeCoreAutomatically")->Value(), "true");
}

// The start goes on with its configuration, and nobody hears of an end.
TEST_F(CoreTest, DeinitializingDuringTheStartIsRefusedWithoutEffect) {
    // The handler keeps its callback, so Boot returns with Core still initializing, the one phase
    // in which a stop is refused.
    Boot(R"({"servicesFacade":{"remoteConfigHandlerTypeName":"Tests.HeldRemoteConfigHandler","waitForRemoteConfig":true}})");
    ASSERT_TRUE(Core::IsInitializing());
    // Stands for things made during the start; a refused stop must not remove it.
    Engine::GameObject* sceneObject = Core::CreateSceneObject("kept");
    auto config = Core::Config();
    int events = 0;
    Core::WillDeinitialize().Add([&] { ++events; });
    Core::Deinitialized().Add([&] { ++events; });
    Engine::Testing::LogCapture log;
    bool called = false;
    // The request is refused, yet its callback still runs, so a caller waiting for the end is not
    // left hanging.
    Core::Deinitialize([&] { called = true; });
    Core::ShutDown(true);
    world.StepFrame();
    EXPECT_TRUE(called);
    // One warning for the Deinitialize call and one for ShutDown.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "Cannot start deinitialization process until Core is initialized."), 2u);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Core::Config(), config);
    EXPECT_EQ(world.Find("kept"), sceneObject);

    // Lets the held start continue, which shows that the refused requests left it intact.
    HeldRemoteConfigHandler::pending();
    EXPECT_TRUE(Core::IsInitialized());
    EXPECT_EQ(Core::Config(), config) << "the start finished on the configuration it began with";
}

TEST_F(CoreTest, ACorruptPackagedFileLeavesTheFrameworkUnstarted) {
    Engine::Testing::LogCapture log;
    // The text breaks off after the colon, so it cannot be parsed.
    Boot(R"({"servicesFacade":)");
    EXPECT_TRUE(log.Contains("Corrupted config file. Check config.json."));
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_EQ(Core::GetService<Lumora::IActivityService>(), nullptr);
    world.StepFrames(2);  // and the world goes on
}

// The activity mode without state or UI service: counted, answered at once.
TEST_F(CoreTest, TheLiveActivityAnswersEnterAndExit) {
    Boot("{}");
    auto activity = Core::Activity();
    ASSERT_NE(activity, nullptr);
    std::vector<std::string> answers;
    // Builds callbacks that log who was answered and how: note("enter1") called with true appends
    // "enter1+". Only the pointer who is copied, which is enough for string literals.
    auto note = [&](const char* who) { return [&answers, who](bool r) { answers.push_back(std::string(who) + (r ? "+" : "-")); }; };

    Engine::Testing::LogCapture log;
    // Without a matching entry, the exit is answered with false right away.
    activity->Exit(note("exit0"));
    EXPECT_EQ(answers, std::vector<std::string>{"exit0-"});
    EXPECT_TRUE(log.Contains("Trying to exit Activity when it was not entered."));

    answers.clear();
    // Entries are counted. Two entries followed by one exit leave a count of one, so the activity
    // stays entered and exit1 gets no answer yet. The second exit brings the count to zero and
    // answers both exits in the order they were asked.
    activity->Enter(note("enter1"));
    EXPECT_TRUE(log.Contains("Activity cannot show ActivityWindow. Reporting successful show anyways."));
    activity->Enter(note("enter2"));
    activity->Exit(note("exit1"));
    EXPECT_TRUE(activity->IsEntered());
    EXPECT_EQ(answers, (std::vector<std::string>{"enter1+", "enter2+"}));
    activity->Exit(note("exit2"));
    EXPECT_FALSE(activity->IsEntered());
    EXPECT_EQ(answers, (std::vector<std::string>{"enter1+", "enter2+", "exit1+", "exit2+"}));
}

TEST_F(CoreTest, TheActivityWindowPathAnswersCallersWhenTheWindowIsDone) {
    Boot(R"({"servicesFacade":{"servicesConfig":{"uiModuleType":"Tests.FakeUIService"}}})");
    auto activity = Core::Activity();
    ASSERT_NE(Core::UI(), nullptr);
    std::vector<std::string> answers;
    activity->Enter([&](bool r) { answers.push_back(r ? "a+" : "a-"); });
    activity->Enter([&](bool r) { answers.push_back(r ? "b+" : "b-"); });
    EXPECT_TRUE(answers.empty()) << "the second entry waits for the first one's show";
    // The second entry joins the show already under way and does not ask for another window.
    ASSERT_EQ(FakeUIService::pendingShows.size(), 1u);
    FakeUIService::pendingShows[0](true);
    EXPECT_EQ(answers, (std::vector<std::string>{"a+", "b+"}));

    // The first exit only lowers the count from two to one. The second reaches zero and requests
    // the hide, so there is one request, and its answer serves both callers.
    activity->Exit([&](bool r) { answers.push_back(r ? "x+" : "x-"); });
    activity->Exit([&](bool r) { answers.push_back(r ? "y+" : "y-"); });
    ASSERT_EQ(FakeUIService::pendingHides.size(), 1u);
    FakeUIService::pendingHides[0](true);
    EXPECT_EQ(answers, (std::vector<std::string>{"a+", "b+", "x+", "y+"}));
}

// An exit before the window finished showing ends that entry with false; a
// show that answers later changes nothing.
TEST_F(CoreTest, AnExitDuringTheFirstShowEndsThatEntryWithFalse) {
    Boot(R"({"servicesFacade":{"servicesConfig":{"uiModuleType":"Tests.FakeUIService"}}})");
    auto activity = Core::Activity();
    std::vector<std::string> answers;
    activity->Enter([&](bool r) { answers.push_back(r ? "enter+" : "enter-"); });
    activity->Exit([&](bool r) { answers.push_back(r ? "exit+" : "exit-"); });
    // The entry is answered by the exit itself, while the window's show is still unanswered.
    EXPECT_EQ(answers, std::vector<std::string>{"enter-"});
    ASSERT_EQ(FakeUIService::pendingHides.size(), 1u);
    FakeUIService::pendingHides[0](true);
    // Answered after the hide, this show belongs to an entry that has already ended, so it must
    // neither answer again nor bring the activity back on.
    FakeUIService::pendingShows.at(0)(true);
    EXPECT_EQ(answers, (std::vector<std::string>{"enter-", "exit+"}));
    EXPECT_FALSE(activity->IsEntered());
}

// Run under the sanitizer build too: the late window answers must not reach the freed service.
TEST_F(CoreTest, DeinitializingAnswersWaitingActivityCallersAndIgnoresLateWindowAnswers) {
    Boot(R"({"servicesFacade":{"servicesConfig":{"uiModuleType":"Tests.FakeUIService"}}})");
    std::vector<std::string> answers;
    Core::Activity()->Enter([&](bool r) { answers.push_back(r ? "enter+" : "enter-"); });
    Core::Activity()->Enter([&](bool r) { answers.push_back(r ? "again+" : "again-"); });
    Core::Deinitialize();
    // The service is destroyed by the end of this frame, and before that both waiting entries have
    // to be told false, in the order they were made.
    world.StepFrame();
    ASSERT_EQ(Core::Activity(), nullptr) << "the service is gone";
    EXPECT_EQ(answers, (std::vector<std::string>{"enter-", "again-"}));
    ASSERT_EQ(FakeUIService::pendingShows.size(), 1u);
    // The fake's static list still holds the callback although the activity service is gone.
    // Calling it must do nothing.
    FakeUIService::pendingShows[0](true);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(CoreTest, TheActivityStatePathEntersAndLeavesTheConfiguredState) {
    // With a state service and a state key configured, entering the activity means switching to
    // "busy" rather than showing a window.
    Boot(R"({"servicesFacade":{"servicesConfig":{"stateServiceType":"Tests.FakeStateService"}},)"
         R"("activityConfig":{"activityStateKey":"busy"}})");
    auto activity = Core::Activity();
    // Taken after Boot because the instance exists only once the framework has created it.
    FakeStateService& states = *FakeStateService::live;
    ASSERT_TRUE(states.started) << "the host starts the state service after a successful start";
    std::vector<std::string> answers;
    auto note = [&](const char* who) { return [&answers, who](bool r) { answers.push_back(std::string(who) + (r ? "+" : "-")); }; };

    activity->Enter(note("enter"));
    EXPECT_EQ(states.active, "busy");
    activity->Exit(note("exit"));
    EXPECT_EQ(states.active, "game");
    EXPECT_EQ(answers, (std::vector<std::string>{"enter+", "exit+"}));

    // An exit that waits for a switch to end is called off by a new entry: the activity stays on.
    answers.clear();
    activity->Enter(note("enter1"));
    // Both fields are set directly, so no ActiveStateChanged event is raised. The activity finds a
    // switch under way and another state active, and its exit has to wait.
    states.switching = true;
    states.active = "loading";
    activity->Exit(note("exit1"));
    EXPECT_EQ(answers, std::vector<std::string>{"enter1+"});
    activity->Enter(note("enter2"));
    // The waiting exit is answered with false before the new entry gets its true, so each caller
    // hears exactly one outcome.
    EXPECT_EQ(answers, (std::vector<std::string>{"enter1+", "exit1-", "enter2+"}));
    EXPECT_TRUE(activity->IsEntered());
}

TEST_F(CoreTest, InputWithoutAnEventSystemCreatesNothing) {
    // The input service itself still starts; only the world object is left out. Stopping must then
    // cope with having no event system to remove.
    Boot(R"({"inputConfig":{"createEventSystem":false}})");
    ASSERT_NE(Core::Input(), nullptr);
    EXPECT_EQ(Core::Input()->EventSystem(), nullptr);
    EXPECT_EQ(world.Find("Event System"), nullptr);
    Core::Deinitialize();
    world.StepFrame();
    EXPECT_FALSE(Core::IsInitialized());
}

TEST_F(CoreTest, ShutDownCanKeepTheInstancesItStopped) {
    Boot("{}");
    auto activity = Core::Activity();
    std::vector<std::string> events;
    // The listeners note IsShuttingDown() at the moment of each event: it is set when the stop is
    // announced and cleared again by the time its end is reported.
    Core::WillDeinitialize().Add([&] { events.push_back(Core::IsShuttingDown() ? "Will(shutting down)" : "Will"); });
    Core::Deinitialized().Add([&] { events.push_back(Core::IsShuttingDown() ? "Done(shutting down)" : "Done"); });
    bool done = false;
    // Passing false keeps the stopped instances. This stop finishes within the call, with no frame
    // step needed.
    Core::ShutDown(false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(events, (std::vector<std::string>{"Will(shutting down)", "Done"}));
    EXPECT_FALSE(Core::IsInitialized());
    // The accessor still returns the kept object, while GetService, which looks through the
    // services of the running start, finds nothing.
    EXPECT_EQ(Core::Activity(), activity) << "kept, though stopped";
    EXPECT_FALSE(activity->IsInitialized());
    EXPECT_EQ(Core::GetService<Lumora::IActivityService>(), nullptr) << "the service list is gone";
}

}  // namespace
