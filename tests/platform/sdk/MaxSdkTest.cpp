/*
 * Tests the ad SDK that runs on the desktop, from start and load to show and close, for fullscreen
 * ads and banners. The fixture subscribes to its events and notes each as a line of text with the
 * frame it came in, and the tests advance the world's time and compare those lines. Shown ads are
 * real canvases, so their texts and close buttons are found through the screen dump and pressed
 * there. The last test swaps in a scripted SDK that only records what it is asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ScreenDump.h"
#include "engine/ui/Text.h"
#include "platform/sdk/DesktopMaxSdk.h"
#include "platform/sdk/MaxSdkSystem.h"
#include "platform/sdk/ScriptedMaxSdk.h"

namespace {

using Platform::DesktopMaxSdk;
using MaxSdkFormat = DesktopMaxSdk::Format;

// Every event of the desktop SDK as "frame:event:unit[:detail]".
class MaxSdkTest : public ::testing::Test {
protected:
    // The check for null is a fatal assertion, which the test framework allows in SetUp but not in
    // a constructor.
    void SetUp() override {
        world.GetSystem<Platform::MaxSdkSystem>().Sdk();
        sdk = world.GetSystem<Platform::MaxSdkSystem>().Desktop();
        ASSERT_NE(sdk, nullptr) << "the desktop SDK is every world's default";
        Watch("Interstitial", sdk->Interstitial());
        Watch("Rewarded", sdk->Rewarded());
        Watch("AppOpen", sdk->AppOpen());
        // Rewards and banner events are not part of what Watch subscribes to, so they are added
        // here.
        subs.push_back(sdk->Rewarded().OnAdReceivedRewardEvent.Subscribe(
            [this](const std::string& id, const Platform::MaxReward& reward, const Platform::MaxAdInfo*) {
                Note("Rewarded.reward:" + id + ":" + reward.Label);
            }));
        subs.push_back(sdk->Banner().OnAdLoadedEvent.Subscribe(
            [this](const std::string& id, const Platform::MaxAdInfo* info) { Note("Banner.loaded:" + id + ":" + Revenue(info)); }));
        subs.push_back(sdk->Banner().OnAdRevenuePaidEvent.Subscribe(
            [this](const std::string& id, const Platform::MaxAdInfo*) { Note("Banner.paid:" + id); }));
        subs.push_back(sdk->OnSdkInitializedEvent().Subscribe([this] { Note("initialized"); }));
    }

    // std::to_string writes six decimals, so a revenue of 0.012 reads "Desktop 0.012000" in the
    // expected lines.
    static std::string Revenue(const Platform::MaxAdInfo* info) {
        return info ? info->NetworkName + " " + std::to_string(info->Revenue) : "null";
    }
    void Note(const std::string& what) { events.push_back(std::to_string(world.time().frameCount()) + ":" + what); }
    // The name is copied into each handler, because the handlers run long after this call has
    // returned. The info of a displayed ad is read without a null check, so that event must carry
    // one.
    void Watch(const std::string& name, Platform::MaxFullscreenEvents& e) {
        subs.push_back(e.OnAdLoadedEvent.Subscribe(
            [this, name](const std::string& id, const Platform::MaxAdInfo* info) { Note(name + ".loaded:" + id + ":" + Revenue(info)); }));
        subs.push_back(e.OnAdLoadFailedEvent.Subscribe(
            [this, name](const std::string& id, const Platform::MaxErrorInfo*) { Note(name + ".loadFailed:" + id); }));
        subs.push_back(e.OnAdDisplayFailedEvent.Subscribe(
            [this, name](const std::string& id, const Platform::MaxErrorInfo*, const Platform::MaxAdInfo*) {
                Note(name + ".displayFailed:" + id);
            }));
        subs.push_back(e.OnAdDisplayedEvent.Subscribe(
            [this, name](const std::string& id, const Platform::MaxAdInfo* info) { Note(name + ".displayed:" + id + ":" + info->Placement); }));
        subs.push_back(e.OnAdRevenuePaidEvent.Subscribe(
            [this, name](const std::string& id, const Platform::MaxAdInfo*) { Note(name + ".paid:" + id); }));
        subs.push_back(e.OnAdClickedEvent.Subscribe(
            [this, name](const std::string& id, const Platform::MaxAdInfo*) { Note(name + ".clicked:" + id); }));
        subs.push_back(e.OnAdHiddenEvent.Subscribe(
            [this, name](const std::string& id, const Platform::MaxAdInfo*) { Note(name + ".hidden:" + id); }));
    }
    // Finds events by any part of their text and cuts the frame number: "12:Rewarded.loaded:rv"
    // becomes "Rewarded.loaded:rv". The search respects case, and ".loaded" does not match
    // ".loadFailed".
    std::vector<std::string> Named(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& e : events)
            if (e.find(part) != std::string::npos) found.push_back(e.substr(e.find(':') + 1));
        return found;
    }
    // Returns a readable placeholder when the canvas or text is missing, so a failed comparison
    // says which of the two it was.
    std::string TextOf(const char* part) {
        Engine::GameObject* canvas = sdk->FullscreenCanvas();
        if (canvas == nullptr) return "<no canvas>";
        for (auto* text : canvas->GetComponentsInChildren<Engine::Text>(true))
            if (text->gameObject().name() == part) return text->text();
        return "<no " + std::string(part) + ">";
    }
    // Accepts any kind of item under the close button, so a false result means that no part of it
    // is on the screen.
    bool CloseListed() {
        for (const auto& item : Engine::ScreenDump::List(world))
            if (item.id.find("MaxSdkAd") == 0 && item.id.find("/closeButton") != std::string::npos) return true;
        return false;
    }
    // Takes just the button itself, since its id is what gets pressed. Empty when the button is
    // not up.
    std::string CloseId() {
        for (const auto& item : Engine::ScreenDump::List(world))
            if (item.id.find("MaxSdkAd") == 0 && item.id.find("/closeButton") != std::string::npos &&
                item.kind == Engine::ScreenDump::Kind::Button)
                return item.id;
        return {};
    }
    // 1.2 seconds cover the frame in which the SDK starts and the one second a load takes, with a
    // little to spare. It may be called again on an SDK that is already running.
    void StartAndLoad(MaxSdkFormat format, const std::string& unit) {
        sdk->InitializeSdk();
        if (format == MaxSdkFormat::Rewarded) sdk->LoadRewardedAd(unit);
        if (format == MaxSdkFormat::Interstitial) sdk->LoadInterstitial(unit);
        if (format == MaxSdkFormat::AppOpen) sdk->LoadAppOpenAd(unit);
        world.Advance(1.2f);
    }

    Engine::Testing::TestWorld world;
    DesktopMaxSdk* sdk = nullptr;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the world and the event list that the handlers
    // use still exist.
    std::vector<Engine::Subscription> subs;
};

// Three load requests for one unit, made before the start, while loading and when loaded, have to
// end in a single loaded event.
TEST_F(MaxSdkTest, StartsTheNextFrameAndLoadsAfterASecondOfRealTimeOnce) {
    sdk->LoadRewardedAd("rv");  // before the start: waits for it
    world.StepFrame();
    EXPECT_TRUE(events.empty()) << "nothing answers before the SDK was started";
    sdk->InitializeSdk();
    EXPECT_FALSE(sdk->IsInitialized());
    // Taken before the step, so the start is expected in exactly the next frame.
    const std::int64_t started = world.time().frameCount();
    world.StepFrame();
    ASSERT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(events.front(), std::to_string(started + 1) + ":initialized");
    sdk->LoadRewardedAd("rv");  // already loading: the same request
    // With game time stopped, the load still finishes: not ready after 0.95 seconds, ready after
    // 1.05.
    world.time().SetTimeScale(0.0f);  // real time goes on
    world.Advance(0.95f);
    EXPECT_FALSE(sdk->IsRewardedAdReady("rv"));
    world.Advance(0.1f);
    EXPECT_TRUE(sdk->IsRewardedAdReady("rv"));
    sdk->LoadRewardedAd("rv");  // loaded: nothing new
    world.Advance(1.5f);
    EXPECT_EQ(Named(".loaded"), (std::vector<std::string>{"Rewarded.loaded:rv:Desktop 0.012000"}));
}

TEST_F(MaxSdkTest, EachFormatLoadsWithItsRevenueAndSettingsChangeThem) {
    struct Row {
        MaxSdkFormat format;
        std::string expected;
    };
    const std::vector<Row> rows{{MaxSdkFormat::Interstitial, "Interstitial.loaded:u:Desktop 0.006000"},
                                {MaxSdkFormat::Rewarded, "Rewarded.loaded:u:Desktop 0.012000"},
                                {MaxSdkFormat::AppOpen, "AppOpen.loaded:u:Desktop 0.004000"}};
    for (const Row& row : rows) {
        // Forgets the previous format's events, so each row sees its own load alone.
        events.clear();
        StartAndLoad(row.format, "u");
        EXPECT_EQ(Named(".loaded"), std::vector<std::string>{row.expected});
    }
    events.clear();
    sdk->CreateBanner("b", Platform::IMaxSdk::BannerPosition::BottomCenter);
    world.Advance(1.2f);
    EXPECT_EQ(Named(".loaded"), (std::vector<std::string>{"Banner.loaded:b:Desktop 0.000300"}));

    events.clear();
    // Applies to the loads asked for after it. 0.3 seconds are now enough where a full second was
    // needed before.
    sdk->SetLoadDelay(0.25f);
    sdk->SetRevenue(MaxSdkFormat::Interstitial, 0.5);
    sdk->LoadInterstitial("second");
    world.Advance(0.3f);
    EXPECT_EQ(Named(".loaded"), (std::vector<std::string>{"Interstitial.loaded:second:Desktop 0.500000"}));
    sdk->SetFailLoads(MaxSdkFormat::Rewarded, true);
    sdk->LoadRewardedAd("failing");
    sdk->LoadRewardedAd("");
    world.Advance(0.3f);
    // The empty unit's failure comes first although it was asked for last. Its event still carries
    // the empty id.
    EXPECT_EQ(Named(".loadFailed"), (std::vector<std::string>{"Rewarded.loadFailed:", "Rewarded.loadFailed:failing"}));
}

// Runs the three fullscreen formats through the same steps, with 5, 3 and 0 seconds before they
// can be closed.
TEST_F(MaxSdkTest, AShownAdIsACanvasWithItsTitleCountdownAndCloseAfterItsDuration) {
    struct Row {
        MaxSdkFormat format;
        const char* title;
        float duration;
        // The events that closing has to send. A reward is expected for the rewarded format alone.
        std::vector<std::string> closing;
    };
    const std::vector<Row> rows{
        {MaxSdkFormat::Rewarded, "Rewarded video", 5.0f, {"Rewarded.reward:u:reward", "Rewarded.hidden:u"}},
        {MaxSdkFormat::Interstitial, "Interstitial", 3.0f, {"Interstitial.hidden:u"}},
        {MaxSdkFormat::AppOpen, "App open ad", 0.0f, {"AppOpen.hidden:u"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        StartAndLoad(row.format, "u");
        // Drops the load events, so what follows counts just what the show causes.
        events.clear();
        if (row.format == MaxSdkFormat::Rewarded) sdk->ShowRewardedAd("u", "rv_video", "");
        if (row.format == MaxSdkFormat::Interstitial) sdk->ShowInterstitial("u", "level_end", "");
        if (row.format == MaxSdkFormat::AppOpen) sdk->ShowAppOpenAd("u", "", "");
        ASSERT_NE(sdk->FullscreenCanvas(), nullptr);
        EXPECT_EQ(TextOf("titleText"), row.title);
        EXPECT_TRUE(events.empty()) << "events come inside the next frame";
        world.StepFrame();
        EXPECT_EQ(Named("displayed").size(), 1u);
        EXPECT_EQ(Named(".paid").size(), 1u);
        // The app open ad has no duration, so there is no countdown to check and its close button
        // is up at once.
        if (row.duration > 0.0f) {
            EXPECT_EQ(TextOf("countdownText").rfind("Close in ", 0), 0u);
            EXPECT_FALSE(CloseListed());
            // Stops shortly before the end: at 4.8 of 5 seconds for the rewarded ad. The 0.3
            // seconds added after the tap lead past it.
            world.Advance(row.duration - 0.2f);
            EXPECT_FALSE(CloseListed()) << "not before its duration";
            // A tap elsewhere on the ad is a click.
            world.GetSystem<Engine::Input>().InjectTap({40.0f, 40.0f});
            world.StepFrames(3);
            EXPECT_EQ(Named("clicked").size(), 1u);
            world.Advance(0.3f);
        }
        world.StepFrame();
        const std::string close = CloseId();
        ASSERT_FALSE(close.empty()) << "the close button is up after the duration";
        ASSERT_TRUE(Engine::ScreenDump::Press(world, close));
        world.StepFrames(3);
        EXPECT_EQ(sdk->FullscreenCanvas(), nullptr);
        // The lower-case search finds "Rewarded.reward:u:reward" and not the other events of
        // "Rewarded". The hidden events are then added behind it to match the row's list.
        std::vector<std::string> closing = Named("reward");
        for (const auto& hidden : Named("hidden")) closing.push_back(hidden);
        EXPECT_EQ(closing, row.closing);
        EXPECT_FALSE(sdk->IsRewardedAdReady("u") || sdk->IsInterstitialReady("u") || sdk->IsAppOpenAdReady("u"))
            << "a shown ad is used up";
    }
}

// The SDK is running here, so the shows fail because nothing was loaded. The failures come in the
// next frame, in the order of the calls.
TEST_F(MaxSdkTest, ShowingAnUnloadedAdFailsToDisplayWithoutACanvas) {
    sdk->InitializeSdk();
    world.StepFrame();
    sdk->ShowRewardedAd("never", "p", "");
    sdk->ShowInterstitial("never", "p", "");
    EXPECT_EQ(sdk->FullscreenCanvas(), nullptr);
    world.StepFrame();
    EXPECT_EQ(Named("displayFailed"), (std::vector<std::string>{"Rewarded.displayFailed:never", "Interstitial.displayFailed:never"}));
}

TEST_F(MaxSdkTest, ABannerIsAStripAtTheBottomCentreAndANewOneReplacesTheOld) {
    sdk->InitializeSdk();
    world.StepFrame();
    sdk->CreateBanner("b", Platform::IMaxSdk::BannerPosition::BottomCenter);
    // The canvas exists as soon as the banner is created, before its ad has loaded.
    Engine::GameObject* first = sdk->BannerCanvas("b");
    ASSERT_NE(first, nullptr);
    // Hidden while it is still loading. The load goes on, and the banner can be shown once it is
    // done.
    sdk->HideBanner("b");
    EXPECT_FALSE(first->activeSelf());
    world.Advance(1.2f);
    sdk->ShowBanner("b");
    EXPECT_TRUE(first->activeSelf());
    world.StepFrame();
    // Revenue is reported once the loaded banner is visible, and one time only.
    EXPECT_EQ(Named("Banner.paid"), std::vector<std::string>{"Banner.paid:b"});
    const std::string dump = Engine::ScreenDump::Text(world);
    EXPECT_NE(dump.find("MaxSdkBanner b"), std::string::npos) << dump;

    // A reference that turns empty when its object is destroyed. The plain pointer could not tell
    // that and must not be used after the banner is replaced.
    Engine::Ref<Engine::GameObject> old(first);
    sdk->CreateBanner("b", Platform::IMaxSdk::BannerPosition::BottomCenter);
    // The old canvas is checked after a frame has passed, while the new one is already in place.
    world.StepFrame();
    EXPECT_FALSE(old) << "the first banner is gone";
    EXPECT_NE(sdk->BannerCanvas("b"), nullptr);
    world.Advance(1.2f);
    // One load for each of the two banners, although both use the same unit.
    EXPECT_EQ(Named("Banner.loaded").size(), 2u) << "the new banner loads anew";
    sdk->DestroyBanner("b");
    EXPECT_EQ(sdk->BannerCanvas("b"), nullptr);
}

// Shows that a test can put its own SDK in place of the desktop one and decide the answers itself.
TEST_F(MaxSdkTest, AScriptedSdkPutInRecordsCallsAndAnswersNothing) {
    auto scripted = std::make_shared<Platform::ScriptedMaxSdk>();
    world.GetSystem<Platform::MaxSdkSystem>().Use(scripted);
    // With another SDK in use there is no desktop SDK to return, so the test goes on through Sdk()
    // and not through the fixture's pointer.
    EXPECT_EQ(world.GetSystem<Platform::MaxSdkSystem>().Desktop(), nullptr);
    Platform::IMaxSdk& in = world.GetSystem<Platform::MaxSdkSystem>().Sdk();
    in.InitializeSdk();
    in.LoadRewardedAd("rv");
    in.ShowRewardedAd("rv", "menu", "");
    // Longer than the desktop SDK needs to start and load, and still nothing becomes ready.
    world.Advance(2.0f);
    EXPECT_FALSE(in.IsInitialized());
    EXPECT_FALSE(in.IsRewardedAdReady("rv"));
    EXPECT_EQ(scripted->Calls().back(), (Platform::ScriptedMaxSdk::Call{"ShowRewardedAd", {"rv", "menu", ""}}));
    // Readiness changes only when the test sets it, for one format and unit.
    scripted->SetReady(Platform::ScriptedMaxSdk::Format::Rewarded, "rv", true);
    EXPECT_TRUE(in.IsRewardedAdReady("rv"));
}

}  // namespace
