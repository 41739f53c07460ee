/*
 * Checks what the facade does at framework starts, on return from the background and with the
 * stored no-ads flag. The fixture writes its own module list to disk and counts the facade's
 * events through subscriptions; tests then start the facade and the framework in either order.
 * Restart stops and starts the framework within one launch and clears only the Java call log, so
 * counts taken from the text log keep growing.
 */
#include "framework/garnisher/orvex_facade/Orvex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "tests/support/PublisherSdkFixture.h"

namespace {

using Lumora::Orvex;

// The facade over the real framework start, with a module list of the test's own.
class OrvexLifecycleTest : public SdkTesting::PublisherSdkFixture {
protected:
    // Written in the constructor so that the list exists before a test boots the framework.
    OrvexLifecycleTest() {
        std::filesystem::create_directories(root / "Core");
        std::ofstream(root / "Core/CoreModuleVersions.json")
            << R"([{"id":"orvex_facade","version":"1.0.0","displayName":"Orvex"},)"
               R"({"id":"business_logic","version":"1.0.0","displayName":"Business Logic"}])";
    }
    // Counts only the keys of the two listed modules, as other code may set custom keys as well.
    int CrashKeys() {
        int keys = 0;
        for (const auto& call : Calls("setCustomKey"))
            if (call.arguments.at(0) == R"(String "orvex_facade")" || call.arguments.at(0) == R"(String "business_logic")")
                ++keys;
        return keys;
    }
    // Counts over the whole log, so a restart takes it from 1 to 2, while CrashKeys starts afresh
    // and reads 2 each time.
    std::size_t HookRuns() { return log.CountContaining(Engine::LogType::Log, "Orvex :: OnCoreInitialization"); }
    void Restart() {
        Core::Deinitialize();
        Settle();
        bridge().ClearCallLog();
        Core::Initialize();
        Settle();
        ASSERT_TRUE(Core::IsInitialized());
    }
    int starts = 0, fbComplete = 0, back = 0;
    Engine::Subscription onStart = Orvex::InitializationStartEvent.Subscribe([this] { ++starts; });
    Engine::Subscription onFb = Orvex::FbInitComplete.Subscribe([this] { ++fbComplete; });
    Engine::Subscription onBack = Orvex::BackFromBackgroundEvent.Subscribe([this] { ++back; });
};

TEST_F(OrvexLifecycleTest, TheCoreHookRunsAtEveryFrameworkStartAndOnlyThere) {
    Orvex::StartOrvex(*world);
    // A second call must change nothing: one start event, and later one hook run per framework
    // start.
    Orvex::StartOrvex(*world);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(log.Contains("Orvex :: OnCoreInitialization")) << "the framework is not up yet";
    BootSdks(R"("facebook":{"appId":"app-1","clientToken":"token-1"})");
    AnswerBoth(SdkTesting::ConsentStatus::Granted);
    EXPECT_EQ(HookRuns(), 1u);
    EXPECT_EQ(CrashKeys(), 2) << "one key per module id";
    EXPECT_EQ(fbComplete, 1);

    Restart();
    EXPECT_EQ(HookRuns(), 2u);
    EXPECT_EQ(CrashKeys(), 2);
    EXPECT_EQ(fbComplete, 2);
    EXPECT_EQ(starts, 1);

    world->SetApplicationPaused(true);
    world->StepFrame();
    // Pausing alone isn't a return; the event belongs to the resume.
    EXPECT_EQ(back, 0);
    world->SetApplicationPaused(false);
    world->StepFrame();
    EXPECT_EQ(back, 1);
}

TEST_F(OrvexLifecycleTest, TheStoredNoAdsFlagIsOnlyOne) {
    const struct {
        int stored;
        bool noAds;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        world->prefs().SetInt(Orvex::NoAdsKey, c.stored);
        BootSdks();
        Orvex::StartOrvex(*world);
        EXPECT_EQ(Orvex::NoAds(), c.noAds);
        Relaunch({});
    }
    // The last Relaunch dropped the stored value, so DisableAds starts from a clear flag and has
    // to write the 1 itself.
    BootSdks();
    Orvex::StartOrvex(*world);
    Orvex::DisableAds(true);
    EXPECT_TRUE(Orvex::NoAds());
    EXPECT_EQ(world->prefs().GetInt(Orvex::NoAdsKey), 1);
}

}  // namespace
