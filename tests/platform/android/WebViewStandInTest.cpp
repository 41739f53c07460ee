#include "platform/android/WebViewStandIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/ScreenDump.h"
#include "engine/testing/TestWorld.h"
#include "platform/android/StandIns.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaProxy.h"

namespace WebViewStandInTesting {

using Platform::Android::WebViewStandIn;
using Platform::Java::JavaType;
using Platform::Java::JavaValue;
using Kind = WebViewStandIn::Kind;

// The plug-in's listener as the game registers it: each event as
// "adId event data", and whether it came on the "Java" thread.
class RecordingWebViewListener final : public Platform::Java::JavaProxy {
public:
    // The handler keeps a reference to the bridge, so the bridge must outlive every event sent to
    // this listener. It is registered for exactly three String arguments.
    explicit RecordingWebViewListener(Platform::Java::JavaBridge& bridge) : JavaProxy(WebViewStandIn::ListenerInterface) {
        Handle(WebViewStandIn::ListenerMethod, {JavaType::String, JavaType::String, JavaType::String},
               [this, &bridge](const std::vector<JavaValue>& a) {
                   // Events come in on the Java thread while the test reads from its own, so both
                   // sides take the mutex.
                   std::lock_guard lock(mutex_);
                   // The data part may be empty, and the line then ends in a space, as in "r1
                   // click ".
                   lines_.push_back(a[0].AsString() + " " + a[1].AsString() + " " + a[2].AsString());
                   // Once false it stays false, so a single event on another thread is enough to
                   // fail the check.
                   onJavaThread_ = onJavaThread_ && bridge.IsJavaThread();
                   return JavaValue();
               });
    }
    // Returns a copy made under the lock, so later events do not change what the caller holds.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool OnJavaThread() {
        std::lock_guard lock(mutex_);
        return onJavaThread_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    // Starts true and is also true when nothing arrived, so it means something only next to a
    // check of the lines.
    bool onJavaThread_ = true;
};

class WebViewStandInTest : public ::testing::Test {
protected:
    WebViewStandInTest() {
        Platform::Android::RegisterStandIns(bridge());
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // disk before a show looks for it. The space in the name makes the address need escaping.
        std::ofstream(folder / "creative clip.mp4") << "clip";
        // The page carries what the tests look for later: a title, the reward time of 6 seconds,
        // two placeholders and two apps. The first app has two links, separated by a space.
        std::ofstream(page) << R"(<html><head><title>Farm Frenzy</title></head><body data-reward-seconds="6">)"
                               R"(<video src="$asset_path_0$"></video><p>$platform_name$</p>)"
                               R"(<a data-platform-id="com.a" data-links="https://t/a1 https://t/a2">A</a>)"
                               R"(<a data-platform-id="com.b" data-links="https://t/b">B</a></body></html>)";
    }
    ~WebViewStandInTest() override { std::filesystem::remove_all(folder); }

    Platform::Java::JavaBridge& bridge() { return world.GetSystem<Platform::Java::JavaBridge>(); }
    WebViewStandIn& view() { return world.GetSystem<WebViewStandIn>(); }
    // Both inner lists are pairs that start with a string, so the JSON library builds an object
    // from placeholder to value and not an array.
    std::string Contents(const std::string& assetUrl) const {
        return nlohmann::json{{"$asset_path_0$", assetUrl}, {"$platform_name$", "googlePlay"}}.dump();
    }
    std::string AssetUrl() const {
        std::string path = (folder / "creative clip.mp4").string();
        return "file://" + path.replace(path.find(' '), 1, "%20");
    }
    // The listener is set after the show call and still gets that show's "shown" event. The wait
    // at the end lets the first events arrive before the test reads them, unless events are being
    // held.
    void ShowFullscreen(const char* showMethod, const char* className, const std::string& id,
                        const std::string& contents, const std::shared_ptr<RecordingWebViewListener>& listener) {
        bridge().CallStatic(className, showMethod, {JavaValue(id), JavaValue(page.string()), JavaValue(contents)});
        bridge().CallStatic(className, "SetAdEventListener", {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(listener))});
        bridge().WaitUntilIdle();
    }
    std::shared_ptr<RecordingWebViewListener> Listener() { return std::make_shared<RecordingWebViewListener>(bridge()); }

    Engine::Testing::TestWorld world;
    // Must stay above page, which is built from it. The test framework makes a new fixture for
    // each test, so no test sees another's files.
    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("web-view");
    std::filesystem::path page = folder / "page.html";
};

// Follows two rewarded shows from start to close, one closed too early for the reward and one
// after it, each with its own listener.
TEST_F(WebViewStandInTest, AFullscreenPageReportsToTheListenerOfItsShowOnTheJavaThread) {
    auto listener = Listener();
    ShowFullscreen("ShowRewarded", WebViewStandIn::RewardedClass, "r1", Contents(AssetUrl()), listener);
    // The apps stand in page order, and the text of data-links is split at its space into two
    // links. The JSON library sorts object keys, which is why "links" comes before "platformId".
    const std::string impression =
        R"(r1 impression {"data":[{"links":["https://t/a1","https://t/a2"],"platformId":"com.a"},{"links":["https://t/b"],"platformId":"com.b"}]})";
    EXPECT_EQ(listener->Lines(), (std::vector<std::string>{"r1 shown true", impression}));
    EXPECT_TRUE(listener->OnJavaThread());
    const auto shown = view().Shown(Kind::Rewarded);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "Farm Frenzy");
    EXPECT_FLOAT_EQ(shown->rewardSeconds, 6.0f);
    // Both placeholders are replaced in the kept html, and the clip's address appears just as it
    // was passed in, still with %20.
    EXPECT_NE(shown->html.find("<p>googlePlay</p>"), std::string::npos);
    EXPECT_NE(shown->html.find(AssetUrl()), std::string::npos);

    // The install button sends a click without data, and an app's own button sends that app's
    // object. An unknown app gives false and sends nothing, so the three presses add two lines.
    EXPECT_TRUE(view().PressInstall(Kind::Rewarded));
    EXPECT_TRUE(view().PressApp(Kind::Rewarded, "com.b"));
    EXPECT_FALSE(view().PressApp(Kind::Rewarded, "com.none"));
    // 3 of the 6 seconds pass, so the close below reports "hidden false".
    world.Advance(3.0f);
    EXPECT_TRUE(view().PressClose(Kind::Rewarded));
    bridge().WaitUntilIdle();
    const auto lines = listener->Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "r1 click ");
    EXPECT_EQ(lines[3], R"(r1 click {"links":["https://t/b"],"platformId":"com.b"})");
    EXPECT_EQ(lines[4], "r1 hidden false") << "closed before the reward time";
    EXPECT_FALSE(view().Shown(Kind::Rewarded).has_value());

    // A new listener per show; closed after the reward time.
    auto second = Listener();
    ShowFullscreen("ShowRewarded", WebViewStandIn::RewardedClass, "r2", Contents(AssetUrl()), second);
    // 6.5 seconds is past the page's 6, so this close reports "hidden true".
    world.Advance(6.5f);
    view().PressClose(Kind::Rewarded);
    bridge().WaitUntilIdle();
    EXPECT_EQ(second->Lines().back(), "r2 hidden true");
    // Still the five lines of the first show: the second show's events went to its own listener
    // alone.
    EXPECT_EQ(listener->Lines().size(), 5u);
}

// Each case must give one "shown false" event, no impression, and leave no page up.
TEST_F(WebViewStandInTest, ShowsThatCannotGoUpAnswerShownFalse) {
    struct Case {
        const char* name;
        std::string path;
        std::string contents;
        bool failNext;
    };
    // gone.mp4 is never created, and "[1]" is valid JSON but an array, so these cases fail on the
    // missing file and on the type rather than on parsing.
    const Case cases[] = {
        {"no such page", (folder / "missing.html").string(), Contents(AssetUrl()), false},
        {"the asset is no file", page.string(), Contents("file://" + (folder / "gone.mp4").string()), false},
        {"the asset is no file address", page.string(), Contents("https://cdn/clip.mp4"), false},
        {"contents no object", page.string(), "[1]", false},
        {"the next show fails", page.string(), Contents(AssetUrl()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the show call it should spoil. It lasts for one show, since the
        // show after the loop goes up.
        if (c.failNext) view().FailNextShow();
        auto listener = Listener();
        bridge().CallStatic(WebViewStandIn::InterstitialClass, "ShowInterstitial",
                            {JavaValue(std::string("i")), JavaValue(c.path), JavaValue(c.contents)});
        bridge().CallStatic(WebViewStandIn::InterstitialClass, "SetAdEventListener",
                            {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(listener))});
        bridge().WaitUntilIdle();
        EXPECT_EQ(listener->Lines(), std::vector<std::string>{"i shown false"});
        EXPECT_FALSE(view().Shown(Kind::Interstitial).has_value());
    }
    // Without a video the page needs no asset.
    auto listener = Listener();
    // "{}" is a proper object without entries, so there is no asset address that could fail the
    // checks met above.
    ShowFullscreen("ShowInterstitial", WebViewStandIn::InterstitialClass, "j", "{}", listener);
    EXPECT_EQ(listener->Lines().front(), "j shown true");
}

// One listener is set before both banners and hears about each. Showing "b" while "a" is up sends
// "a override" before "b shown true".
TEST_F(WebViewStandInTest, BannersOverrideHideAndUnload) {
    auto listener = Listener();
    const auto proxy = JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(listener));
    bridge().CallStatic(WebViewStandIn::BannerClass, "Initialize");
    bridge().CallStatic(WebViewStandIn::BannerClass, "SetAdEventListener", {proxy});
    for (const char* id : {"a", "b"})
        bridge().CallStatic(WebViewStandIn::BannerClass, "ShowBanner",
                            {JavaValue(std::string(id)), JavaValue(page.string()), JavaValue(Contents(AssetUrl()))});
    bridge().CallStatic(WebViewStandIn::BannerClass, "HideBanner");
    // The second hide finds the banner already hidden and sends nothing, so one "b hidden " is
    // expected.
    bridge().CallStatic(WebViewStandIn::BannerClass, "HideBanner");
    bridge().CallStatic(WebViewStandIn::BannerClass, "UnloadBanner");
    bridge().WaitUntilIdle();
    std::vector<std::string> events;
    // Impressions are left out so that the expected list holds just the changes of state. The
    // spaces around the word match it as the event name between id and data.
    for (const std::string& line : listener->Lines())
        if (line.find(" impression ") == std::string::npos) events.push_back(line);
    EXPECT_EQ(events, (std::vector<std::string>{"a shown true", "a override ", "b shown true", "b hidden ", "b unloaded "}));
    EXPECT_FALSE(view().PressClose(Kind::Banner));
}

// Covers the switches that let other tests produce late, malformed or missing events.
TEST_F(WebViewStandInTest, TestControlsHoldRawAndSilentCloses) {
    auto listener = Listener();
    // Must come before the show, because ShowFullscreen waits for the bridge and "shown" would
    // otherwise be delivered there.
    view().SetHoldEvents(true);
    ShowFullscreen("ShowInterstitial", WebViewStandIn::InterstitialClass, "i", Contents(AssetUrl()), listener);
    view().SendRawEvent(Kind::Interstitial, "other", "click", "{not json");
    bridge().WaitUntilIdle();
    // Held events do not keep the bridge busy: the wait returns and the listener still has
    // nothing.
    EXPECT_TRUE(listener->Lines().empty());
    view().SetHoldEvents(false);
    bridge().WaitUntilIdle();
    // Shown, impression and the raw event arrive in the order they were made. The size is asserted
    // because index 2 is read next.
    ASSERT_EQ(listener->Lines().size(), 3u);
    // A raw event is passed on as it is, with an id that was never shown and data that does not
    // parse.
    EXPECT_EQ(listener->Lines()[2], "other click {not json");

    // The close itself still works and returns true, but no "hidden" follows, so the count stays
    // at 3.
    view().SetNeverSendsHidden(true);
    EXPECT_TRUE(view().PressClose(Kind::Interstitial));
    bridge().WaitUntilIdle();
    EXPECT_EQ(listener->Lines().size(), 3u);
}

// The page as the player sees it: a canvas listed on the screen whose buttons press it.
TEST_F(WebViewStandInTest, ThePageIsACanvasOnTheScreenThatPressesDrive) {
    using Engine::ScreenDump;
    // Gives "kind text" for the items whose id starts with the canvas name, for example "button
    // Install". The canvas itself and items without text are skipped.
    auto listed = [&](const std::string& canvas) {
        std::vector<std::string> lines;
        for (const auto& item : ScreenDump::List(world))
            if (item.id.rfind(canvas, 0) == 0 && !item.text.empty() && item.kind != ScreenDump::Kind::Canvas)
                lines.push_back(std::string(ScreenDump::KindName(item.kind)) + " " + item.text);
        return lines;
    };
    // Compares the whole label, so "Install" does not hit "Install com.a". It returns right after
    // the press, as the list being walked shows the screen from before it.
    auto press = [&](const std::string& canvas, const std::string& label) {
        for (const auto& item : ScreenDump::List(world))
            if (item.id.rfind(canvas, 0) == 0 && item.kind == ScreenDump::Kind::Button && item.text == label) {
                const bool pressed = ScreenDump::Press(world, item.id);
                world.Advance(0.05f);
                return pressed;
            }
        return false;
    };
    auto listener = Listener();
    ShowFullscreen("ShowRewarded", WebViewStandIn::RewardedClass, "r", Contents(AssetUrl()), listener);
    world.Advance(0.05f);
    auto lines = listed("WebView Rewarded");
    for (const char* expected : {"Farm Frenzy", "Reward in 6s", "Install", "Install com.a", "Install com.b", "Close"})
        EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(std::string(" ") + expected); }),
                  lines.end())
            << expected;
    EXPECT_TRUE(press("WebView Rewarded", "Install com.b"));
    EXPECT_TRUE(press("WebView Rewarded", "Install"));
    // With the short steps before it, this passes the 6 seconds, and the countdown text gives way
    // to "Reward earned".
    world.Advance(6.0f);
    lines = listed("WebView Rewarded");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "text Reward earned"), lines.end());
    EXPECT_TRUE(press("WebView Rewarded", "Close"));
    bridge().WaitUntilIdle();
    const auto events = listener->Lines();
    // Shown, impression, the click on com.b, the plain click and hidden.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2], R"(r click {"links":["https://t/b"],"platformId":"com.b"})");
    EXPECT_EQ(events[3], "r click ");
    EXPECT_EQ(events[4], "r hidden true");
    EXPECT_TRUE(listed("WebView Rewarded").empty());

    // The banner: a strip without "Close", gone once hidden.
    bridge().CallStatic(WebViewStandIn::BannerClass, "SetAdEventListener",
                        {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(listener))});
    bridge().CallStatic(WebViewStandIn::BannerClass, "ShowBanner",
                        {JavaValue(std::string("b")), JavaValue(page.string()), JavaValue(Contents(AssetUrl()))});
    world.Advance(0.05f);
    lines = listed("WebView Banner");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "button Install"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "button Close"), lines.end());
    bridge().CallStatic(WebViewStandIn::BannerClass, "HideBanner");
    world.Advance(0.05f);
    EXPECT_TRUE(listed("WebView Banner").empty());
}

}  // namespace WebViewStandInTesting
