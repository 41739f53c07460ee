/*
 * Presses the buttons of a Firebase test panel and checks the labels it adds, the log lines it
 * writes and the analytics events that reach disk. Open fills the panel either on a running
 * framework or without one, and Press clicks a button and settles, so asynchronous answers have
 * arrived before the checks. The remote side is scripted to answer, fail or hold its answers,
 * which shows what the fetch button reports in each case.
 */
#include "framework/garnisher/orvex_facade/FirebaseFoldout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/docui/Button.h"
#include "framework/garnisher/firebase_remote_config/AndroidFirebaseRemoteConfig.h"
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigWrapper.h"
#include "platform/android/ConsentPlatformSettings.h"
#include "platform/android/RemoteConfigSettings.h"
#include "tests/support/TesterPanelWorld.h"

namespace {

using Engine::DocUi::Button;
using Platform::Android::RemoteConfigSettings;

constexpr const char* FirebasePanel = "Lumora.TesterGUI.Orvex.FirebaseFoldout";
// Ends before the result; the test appends "True" or "False" depending on whether the framework
// runs.
const std::string FirebaseFirstLabel = "  var service = Core.GetService<IFirebaseService>(); return exists ? ";
const std::string FirebaseDictLabel = R"(valueDict =  { { "keyA", 1.0f }, { "keyB", "val2" }, { "keyC", 15 } };)";
const std::string FirebaseCallLabel = R"(Core.GetService<IFirebaseService>().LogEvent("testEvent", valueDict)";
const std::string FirebaseFetchResult = "Core.GetService<IFirebaseRemoteConfigService>().FetchRemoteConfig(); called";

// The panel on the packaged start (consent accepted at once) or, for the
// cases without the services, filled while no framework runs.
class FirebaseFoldoutTest : public TestSupport::TesterPanelWorld {
protected:
    void Open(bool withFramework) {
        if (withFramework) {
            // Consent has to be set before the start, which is where it is asked for.
            world.GetSystem<Platform::Android::ConsentPlatformSettings>().SetMode(
                Platform::Android::ConsentPlatformSettings::Mode::Accept);
            StartPackaged();
            Settle();
            filled = Fill(*CreatePanel(FirebasePanel));
        } else {
            // Without a framework the foldout is constructed directly instead of being created by
            // its panel name.
            filled = Fill(*std::make_shared<Lumora::TesterGUI::Orvex::FirebaseFoldout>());
        }
    }
    void Press(const std::string& button) {
        auto* control = Child<Button>(*filled, button);
        // Leaves the helper when the button is missing, so the click below never goes through a
        // null pointer.
        ASSERT_NE(control, nullptr) << button;
        control->Click();
        Settle();
    }
    // Lets the remote-config worker, the Java thread and the frames hand every answer over.
    void Settle(int rounds = 4) {
        // An answer passes from the worker to the Java thread and then to a frame, so each round
        // waits in that order. Several rounds are run because work done in a frame can start
        // another pass.
        for (int i = 0; i < rounds; ++i) {
            // The wrapper is asked only while the core is set up, and the cast skips instances of
            // another type, which have no such worker to wait for.
            if (Core::IsSetUp()) {
                if (auto android = std::dynamic_pointer_cast<Lumora::Firebase::Android::AndroidFirebaseRemoteConfig>(
                        Lumora::Firebase::FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()))
                    android->WaitForWorker();
            }
            world.GetSystem<Platform::Java::JavaBridge>().WaitUntilIdle();
            world.StepFrame();
        }
    }
    // The file holds one JSON object per line. If it does not exist, the loop reads nothing and
    // the result is empty, which is what the case without a framework expects.
    std::vector<std::string> AnalyticsLines(const std::string& text) {
        std::vector<std::string> found;
        std::ifstream file(world.paths().PersistentDataPath() / "analytics/analytics_platform.jsonl");
        for (std::string line; std::getline(file, line);)
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
    // The fetch callbacks' lines in the engine log, in order.
    std::vector<std::string> FetchLines() {
        std::vector<std::string> lines;
        // The two prefixes leave out the "[Firebase] " line that reports the button press, so only
        // what the callbacks wrote is compared.
        for (const auto& m : log.messages())
            if (m.message.starts_with("[FirebaseTester]") || m.message.starts_with("Firebase: ")) lines.push_back(m.message);
        return lines;
    }
    RemoteConfigSettings& remote() { return world.GetSystem<RemoteConfigSettings>(); }

    std::shared_ptr<Engine::DocUi::Foldout> filled;
};

TEST_F(FirebaseFoldoutTest, TestEventAddsItsLabelsAtEachPressAndSendsTheEventWhenTheServiceRuns) {
    const struct {
        const char* name;
        bool withFramework;
        int presses;
    } cases[] = {{"no analytics service", false, 1}, {"service, consent granted", true, 1}, {"two presses", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.withFramework);
        for (int i = 0; i < c.presses; ++i) Press("Test Event");
        std::vector<std::string> expected{"Test Event", "Fetch Remote Config"};
        // Labels are added at each press and never replaced: two presses give the 2 button texts
        // plus 2 times 3 labels, 8 in all.
        for (int i = 0; i < c.presses; ++i)
            expected.insert(expected.end(), {FirebaseFirstLabel + (c.withFramework ? "True" : "False"), FirebaseDictLabel,
                                             FirebaseCallLabel});
        EXPECT_EQ(Texts(*filled), expected);
        const auto sent = AnalyticsLines("testEvent");
        // Without the service the labels still appear, but no event may be written.
        ASSERT_EQ(sent.size(), c.withFramework ? static_cast<std::size_t>(c.presses) : 0u);
        for (const std::string& line : sent)
            EXPECT_EQ(line, R"({"call":"logEvent","name":"testEvent","parameters":[{"key":"keyA","type":"float","value":1.0},)"
                            R"({"key":"keyB","type":"String","value":"val2"},{"key":"keyC","type":"int","value":15}]})");
        // Run by hand so that the next case can open its own panel within the same test; gtest
        // calls it again after the test body.
        TearDown();
        started = false;
        // Events of this case would otherwise be counted in the next: the third case would find 1
        // + 2 = 3 lines instead of 2.
        std::filesystem::remove_all(world.paths().PersistentDataPath() / "analytics");
        root->Clear();
        log.Clear();
    }
}

TEST_F(FirebaseFoldoutTest, WithoutRemoteConfigTheFetchSaysSoAndNothingElse) {
    Open(false);
    Press("Fetch Remote Config");
    EXPECT_TRUE(log.Contains("No FirebaseRemoteConfig"));
    // Only the two button texts remain, so the refused fetch adds no result line to the panel.
    EXPECT_EQ(Texts(*filled), (std::vector<std::string>{"Test Event", "Fetch Remote Config"}));
    EXPECT_FALSE(log.Contains(FirebaseFetchResult));
}

TEST_F(FirebaseFoldoutTest, TheFetchWritesTheValuesOrTheFailureToTheLogAndAPressJoinsAnOpenFetch) {
    Open(true);
    remote().SetValues({{"a", "1"}, {"b", "2"}});
    log.Clear();
    Press("Fetch Remote Config");
    // The header comes first and its line break is part of the message; the values follow with one
    // log line each.
    EXPECT_EQ(FetchLines(), (std::vector<std::string>{"[FirebaseTester]: Config Received :\n", "Firebase: a=1",
                                                                     "Firebase: b=2"}));
    EXPECT_TRUE(log.Contains("[Firebase] " + FirebaseFetchResult));
    EXPECT_EQ(TextOf(*filled->ElementAt(filled->childCount() - 1)), FirebaseFetchResult) << "the result line ends the panel";

    log.Clear();
    remote().FailNextFetches(1);
    Press("Fetch Remote Config");
    EXPECT_EQ(FetchLines(), (std::vector<std::string>{"[FirebaseTester]: Fetch failed"}));

    log.Clear();
    remote().SetMode(RemoteConfigSettings::Mode::HoldUntilReleased);
    // The count runs over the whole test, so it is compared with its value before the two presses.
    const int fetches = remote().FetchCount();
    Press("Fetch Remote Config");
    Press("Fetch Remote Config");
    EXPECT_EQ(remote().FetchCount(), fetches + 1) << "the second press joins the open fetch";
    // Nothing may be reported while the answer is held, although both presses have already
    // settled.
    EXPECT_TRUE(FetchLines().empty());
    remote().ReleaseHeldAnswers();
    Settle();
    // One native fetch, but each press brought its own callbacks, so the header and every value
    // are logged twice.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "[FirebaseTester]: Config Received :"), 2u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "Firebase: b=2"), 2u);
}

}  // namespace
