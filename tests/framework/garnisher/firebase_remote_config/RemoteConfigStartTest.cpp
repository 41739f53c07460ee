/*
 * Launches the framework with the remote-config handler configured and checks how a diff fetched
 * under a key changes the core configuration. Each test scripts the simulated remote side,
 * launches, settles and then reads the configuration, the log and the stored patch. The waiting
 * cases show that services start only after an answer or a time-out; the others show the fetch
 * following the start. Because an applied patch is stored and used at the next launch, tests that
 * launch more than once must choose what survives the relaunch.
 */
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/garnisher/firebase_remote_config/IFirebaseRemoteConfigService.h"
#include "framework/garnisher/firebase_sdk/IFirebaseService.h"
#include "framework/modules/services_facade/InputService.h"
#include "tests/framework/garnisher/firebase_remote_config/RemoteConfigFixture.h"

namespace {

using Lumora::Firebase::FirebaseRemoteConfigHandler;
using Lumora::Firebase::IFirebaseRemoteConfigService;
using RemoteConfigMode = Platform::Android::RemoteConfigSettings::Mode;

// Reverses the value that RemoteConfigNodes sets, so the presence of the event system tells which
// of the two the input service read.
constexpr const char* kInputDiff = R"({"inputConfig":{"createEventSystem":false}})";
constexpr const char* kPatchedLine = "Core Config patched with remote diff from Firebase Remote Config.";
constexpr const char* kStartedLine = "'Core' initialization finished with success.";

// Returns members without the enclosing braces, to be placed inside a larger configuration. The
// host waits 10 s and the fetch 30 s, so a silent remote side releases the start while the fetch
// is still open.
std::string RemoteConfigNodes(bool wait, const std::string& diffKey = "CORE_CONFIG_DIFF") {
    return R"("servicesFacade":{"remoteConfigHandlerTypeName":"Lumora.Firebase.FirebaseRemoteConfigHandler",)"
           R"("waitForRemoteConfig":)" +
           std::string(wait ? "true" : "false") +
           R"(,"remoteConfigTimeoutSeconds":10},"core_firebaseRemoteConfig":{"coreDiffKey":")" + diffKey +
           R"(","fetchTimeoutSeconds":30},"inputConfig":{"createEventSystem":true})";
}

// The framework's real start over the simulated remote-config class.
class RemoteConfigStartTest : public RemoteConfigTesting::RemoteConfigFixture {
protected:
    void Launch(bool wait = true, const std::string& diffKey = "CORE_CONFIG_DIFF") {
        Boot(RemoteConfigNodes(wait, diffKey));
        // Assigned, not appended, so workers of an earlier launch are dropped. Shared() is looked
        // up at each call and only registered when the core is set up.
        if (Core::IsSetUp()) workers = {[this] { Shared()->WaitForWorker(); }};
    }
    void RelaunchKeepingThePatch() {
        // The two preference keys are handed over so the stored patch stays valid for the next
        // launch; tests that want a clean start pass an empty list.
        Relaunch({"Core_LastPatchId", "Core_PatchedConfigHash"});
        workers.clear();
    }
    // A missing configuration or path gives "<absent>", so a comparison with "true" or "false"
    // fails with a readable text instead of dereferencing null.
    std::string Leaf(std::string_view path) const {
        auto leaf = Core::Config() ? Core::Config()->GetProperty(path) : nullptr;
        return leaf ? leaf->Value() : "<absent>";
    }
    bool EventSystemMade() const { return world->Find(Lumora::Input::InputService::EventSystemObjectName) != nullptr; }
    // Needs both the patch file and a non-empty patch id; either one alone does not count as
    // stored.
    bool PatchStored() const {
        return std::filesystem::exists(world->paths().PersistentDataPath() / "lastPatch.json") &&
               !world->prefs().GetString("Core_LastPatchId").empty();
    }
    std::size_t Count(const std::string& line) const { return log.CountContaining(Engine::LogType::Log, line); }
};

TEST_F(RemoteConfigStartTest, WaitingTheServicesStartOnlyAfterTheAnswerHasPatchedTheConfiguration) {
    struct Case {
        const char* name;
        std::function<void(Platform::Android::RemoteConfigSettings&)> script;
        std::vector<std::string> lines;
        // Tells whether the diff changed anything, not whether it was announced: the empty value
        // logs the patched line and is still false here.
        bool patched;
    };
    const std::vector<Case> cases = {
        {"diff", [](auto& r) { r.SetValues({{"CORE_CONFIG_DIFF", kInputDiff}}); }, {kPatchedLine}, true},
        {"failed fetch", [](auto& r) { r.FailNextFetches(1); }, {"Downloading Firebase Remote Config failed."}, false},
        {"key absent", [](auto& r) { r.SetValues({{"OTHER", "x"}}); },
         {"Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: CORE_CONFIG_DIFF"}, false},
        // The packaged values: an empty diff, announced and applied as nothing.
        {"empty value", [](auto&) {}, {kPatchedLine}, false},
        {"protected member",
         [](auto& r) {
             // The diff also tries to switch off the waiting. Only its inputConfig part may take
             // effect, which the check on waitForRemoteConfig confirms.
             r.SetValues({{"CORE_CONFIG_DIFF", R"({"servicesFacade":{"waitForRemoteConfig":false},)"
                                               R"("inputConfig":{"createEventSystem":false}})"}});
         },
         {kPatchedLine}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The script has to be in place before the launch, because the fetch belongs to the start
        // itself.
        c.script(remote());
        Launch();
        ASSERT_TRUE(Core::IsInitializing());
        // Checked before settling, the only moment at which the start is known to be still
        // waiting.
        EXPECT_EQ(Core::GetService<Lumora::Firebase::IFirebaseService>(), nullptr) << "no service before the answer";
        EXPECT_TRUE(log.Contains("Waiting for config."));
        SettleRemote(6);
        ASSERT_TRUE(Core::IsInitialized());
        EXPECT_TRUE(log.Contains("Fetching remote config."));
        for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
        EXPECT_EQ(Count(kStartedLine), 1u);
        // A patched node holds false, so the event system must be missing exactly when the diff
        // was applied before the input service started.
        EXPECT_EQ(EventSystemMade(), !c.patched) << "the input service read the patched node";
        EXPECT_EQ(PatchStored(), c.patched);
        EXPECT_EQ(Leaf("servicesFacade/waitForRemoteConfig"), "true") << "never patched remotely";
        // Each case ends with a teardown and a relaunch that keeps nothing, or the patch stored by
        // one case would already be applied in the next.
        Core::TearDown();
        Relaunch({});
        workers.clear();
    }
}

TEST_F(RemoteConfigStartTest, ThePatchRulesTheNextLaunchAndTheSameDiffChangesNothing) {
    remote().SetValues({{"CORE_CONFIG_DIFF", kInputDiff}});
    Launch();
    SettleRemote(6);
    ASSERT_TRUE(PatchStored());
    const std::string patchId = world->prefs().GetString("Core_LastPatchId");

    RelaunchKeepingThePatch();
    remote().SetValues({{"CORE_CONFIG_DIFF", kInputDiff}});
    Launch();
    // Read before anything settles, so the value can come only from the patch stored by the first
    // launch and not from the new answer.
    EXPECT_EQ(Leaf("inputConfig/createEventSystem"), "false") << "re-applied at load, before any answer";
    SettleRemote(6);
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_TRUE(log.Contains("New patch is identical to currently applied one"));
    // An unchanged id shows that the identical diff was recognised and not stored as a new patch.
    EXPECT_EQ(world->prefs().GetString("Core_LastPatchId"), patchId);
    EXPECT_FALSE(EventSystemMade());
}

TEST_F(RemoteConfigStartTest, ASilentJavaSideIsOutwaitedAndItsLateAnswerPatchesTheLiveConfiguration) {
    remote().SetValues({{"CORE_CONFIG_DIFF", kInputDiff}});
    remote().SetMode(RemoteConfigMode::HoldUntilReleased);
    Launch();
    SettleRemote(6);
    ASSERT_TRUE(Core::IsInitializing());
    // 10.5 s is past the host's 10 s but short of the fetch's 30 s, so the services start while
    // the fetch stays open and can still take the late answer.
    world->Advance(10.5f);
    ASSERT_TRUE(Core::IsInitialized()) << "the host's time-out starts the services";
    EXPECT_TRUE(EventSystemMade());
    EXPECT_EQ(Leaf("inputConfig/createEventSystem"), "true");

    ASSERT_EQ(remote().HeldAnswerCount(), 1u);
    remote().ReleaseHeldAnswers();
    SettleRemote();
    EXPECT_TRUE(log.Contains(kPatchedLine));
    // The late answer changes the configuration only: the event system was made from the value
    // true at the start. The stored patch takes effect for services at the next launch.
    EXPECT_EQ(Leaf("inputConfig/createEventSystem"), "false");
    EXPECT_TRUE(PatchStored());
    EXPECT_EQ(Count(kStartedLine), 1u) << "nothing starts twice";
}

TEST_F(RemoteConfigStartTest, AnEmptyDiffKeyFailsAWaitingStartAndOnlyWarnsOtherwise) {
    bool failed = false;
    // Subscribed before the launch, since the failure is raised while Launch is still running.
    auto subscription = Core::InitializationFailed().Subscribe([&] { failed = true; });
    Launch(true, "");
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Core::IsInitialized());
    EXPECT_TRUE(log.Contains(FirebaseRemoteConfigHandler::EmptyKeyError));

    Core::TearDown();
    Relaunch({});
    // Without this the error logged by the first launch would be counted too, and the expected
    // single warning belongs to the second launch alone.
    log.Clear();
    Launch(false, "");
    EXPECT_TRUE(Core::IsInitialized()) << "called back at once";
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, FirebaseRemoteConfigHandler::EmptyKeyError), 1u);
    EXPECT_FALSE(log.Contains("Fetching remote config."));
}

TEST_F(RemoteConfigStartTest, NotWaitingTheFetchFollowsTheStartOrBeginsAtOnce) {
    remote().SetValues({{"CORE_CONFIG_DIFF", kInputDiff}, {"level", "3"}});
    // Holding the answer keeps the fetch open, so the state between request and answer can be
    // checked below.
    remote().SetMode(RemoteConfigMode::HoldUntilReleased);
    Launch(false);
    ASSERT_TRUE(Core::IsInitialized()) << "nothing waits";
    EXPECT_TRUE(EventSystemMade());
    EXPECT_TRUE(log.Contains("Fetching remote config.")) << "once the start has succeeded";
    SettleRemote();

    auto service = Core::GetService<IFirebaseRemoteConfigService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(&service->RemoteConfig(), &Shared()->RemoteConfig()) << "one live dictionary";
    EXPECT_TRUE(service->IsRemoteConfigInitialized());
    EXPECT_TRUE(service->IsFetching());
    // Initialized and loaded are separate states: the service is ready while the first answer is
    // still outstanding.
    EXPECT_FALSE(service->IsRemoteConfigLoaded());
    remote().ReleaseHeldAnswers();
    SettleRemote();
    EXPECT_FALSE(service->IsFetching());
    EXPECT_TRUE(service->IsRemoteConfigLoaded());
    EXPECT_EQ(service->RemoteConfig().at("level"), "3");
    EXPECT_EQ(Leaf("inputConfig/createEventSystem"), "false") << "the live configuration follows";

    // With the framework up, a handler of its own fetches at once.
    remote().SetMode(RemoteConfigMode::Answer);
    log.Clear();
    FirebaseRemoteConfigHandler handler;
    int calls = 0;
    handler.Initialize([&] { ++calls; });
    EXPECT_TRUE(log.Contains("Fetching remote config."));
    SettleRemote();
    // The callback still comes, and just once, although the diff equals the applied patch and
    // changes nothing.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("New patch is identical to currently applied one"));
}

}  // namespace
