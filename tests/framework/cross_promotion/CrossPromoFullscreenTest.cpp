#include "framework/modules/cross_promotion/web/WebViewFullscreenController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/cross_promotion/banner/Banner.h"
#include "framework/modules/cross_promotion/interstitial/Interstitial.h"
#include "framework/modules/cross_promotion/interstitial/InterstitialController.h"
#include "framework/modules/cross_promotion/rewarded/Rewarded.h"
#include "framework/modules/cross_promotion/rewarded/RewardedController.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "tests/support/WebViewAdsWorld.h"

namespace CrossPromoFullscreenTesting {

using Server = Tests::CrossPromoServer;
using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::Rewarded;
using Lumora::CrossPromo::WebViewFullscreenAd;
using Lumora::CrossPromo::WebViewPlugin;
using Kind = Platform::Android::WebViewStandIn::Kind;
using Engine::LogType;

class CrossPromoFullscreenTest : public ::testing::Test {
protected:
    // An ad of `unit` for placement `placement`, app `id`, from the page and the clip ("" for none).
    std::shared_ptr<WebViewFullscreenAd> Ad(AdUnit unit, const std::string& id, const Server::Answer& page,
                                            const std::string& clip = "", const std::string& placement = "") {
        // Without a placement the id names the queue, which gives each case a queue of its own.
        const std::string queue = placement.empty() ? id : placement;
        if (!ads.Feed(unit, {ads.Entry(id, queue, page, clip, Server::Clip())}, queue)) return nullptr;
        // Null both when feeding fails and when the ad is not a fullscreen one, so callers check
        // the pointer before using it.
        return std::dynamic_pointer_cast<WebViewFullscreenAd>(ads.service().GetAd(unit, queue));
    }
    void Record(Lumora::CrossPromo::IAd& ad) { Tests::WebViewAdsWorld::Record(ad, raised); }
    std::string SplitPageLinks(const std::string& app) const { return ads.server.Url("/t/page/" + app); }
    Server::Answer Split() const {
        // The links of both apps point back to the loopback server, under /t/page/a and /t/page/b,
        // so clicks and impressions of one app can be counted apart from those of the whole ad.
        return Server::SplitPage("Two games", "com.a", SplitPageLinks("a"), "com.b", SplitPageLinks("b"));
    }
    static Kind KindOf(AdUnit unit) { return unit == AdUnit::Rewarded ? Kind::Rewarded : Kind::Interstitial; }

    Tests::WebViewAdsWorld ads;
    std::vector<std::string> raised;
};

// Unlike banners, a fullscreen show sets its listener after the show call. The two cases cover an
// ad with a clip and one without.
TEST_F(CrossPromoFullscreenTest, AShowHandsThePlugInTheContentsThenANewListener) {
    EXPECT_EQ(WebViewPlugin::FileUrl("/data/my files/a b.mp4"), "file:///data/my%20files/a%20b.mp4");
    struct Case {
        AdUnit unit;
        const char* clip;
        const char* showMethod;
        const char* pluginClass;
    };
    const std::vector<Case> cases = {
        {AdUnit::Interstitial, "i.mp4", "ShowInterstitial", WebViewPlugin::InterstitialClass},
        {AdUnit::Rewarded, "", "ShowRewarded", WebViewPlugin::RewardedClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showMethod);
        auto ad = Ad(c.unit, c.showMethod, Server::CreativePage("Title"), c.clip);
        ASSERT_NE(ad, nullptr);
        ads.bridge().ClearCallLog();
        ad->Show();
        ads.Deliver();
        EXPECT_EQ(ads.PluginCalls(c.pluginClass), (std::vector<std::string>{c.showMethod, "SetAdEventListener"}));
        // An empty clip name starts with the terminating zero, so the local address is read only
        // when there is a clip and the expected text is empty otherwise.
        const std::string clipUrl =
            *c.clip ? WebViewPlugin::FileUrl(*ad->CurrentlyDisplayedAdInfo().Ad()->localContentAssetUrl()) : "";
        // Each key is text to find in the page and each value its replacement. Without a clip the
        // asset entry is missing and the object starts with the script line, which is swapped for
        // a line break so that the video is not paused.
        const std::string contents =
            (*c.clip ? R"({"$asset_path_0$":")" + clipUrl + R"(",)" : std::string("{")) +
            R"("document.getElementById('main_video').pause();":"\n","$platform_name$":"googlePlay"})";
        EXPECT_TRUE(ads.log.Contains("Contents:" + contents + "."));
        const auto page = ads.view().Shown(KindOf(c.unit));
        ASSERT_TRUE(page.has_value());
        EXPECT_NE(page->html.find("<p>googlePlay</p>"), std::string::npos);
        EXPECT_EQ(page->html.find("pause();"), std::string::npos) << "the clip plays";
        // The two sides must agree: the placeholder is gone exactly when there was a clip to put
        // in its place.
        EXPECT_EQ(page->html.find("$asset_path_0$") == std::string::npos, *c.clip != '\0');
        EXPECT_EQ(raised, std::vector<std::string>{});
        ads.view().PressClose(KindOf(c.unit));
        ads.Deliver();
    }
}

// Each case shows a split page of its own, then sends the plug-in's events.
TEST_F(CrossPromoFullscreenTest, ClicksAndImpressionsOfTheWholeAdAndOfOneApp) {
    const std::string impression = Platform::Android::WebViewStandIn::ImpressionJson(
        {{"com.a", {SplitPageLinks("a")}}, {"com.b", {SplitPageLinks("b")}}});
    struct Case {
        const char* name;
        AdUnit unit;
        std::vector<std::pair<std::string, std::string>> events;
        int clickPings;
        int pageLinkPings;  // "/t/page/a": the show's impression, then each split click or impression
        std::vector<std::string> raised;
        std::set<std::string> clickedApps;
        const char* error;
    };
    const std::string splitClick = R"({"links":[")" + SplitPageLinks("a") + R"("],"platformId":"com.a"})";
    // The show itself counts one ping on the page link, so two impression events give 3 and a
    // click on one app gives 2. That click uses the app's links and leaves the ad's own click
    // tracker at 0. Malformed data sends nothing beyond the show's ping and raises no Clicked,
    // only an error line.
    const std::vector<Case> cases = {
        {"click without data", AdUnit::Interstitial, {{"click", ""}}, 1, 1, {"Shown", "Clicked"}, {}, nullptr},
        {"click named click", AdUnit::Rewarded, {{"click", "click"}}, 1, 1, {"Shown", "Clicked"}, {}, nullptr},
        {"click on one app", AdUnit::Interstitial, {{"click", splitClick}}, 0, 2, {"Shown", "Clicked"}, {"com.a"}, nullptr},
        {"malformed click", AdUnit::Rewarded, {{"click", "{\"links\":"}}, 0, 1, {"Shown"}, {}, "[CP] Malformed click event data for ad "},
        {"malformed impression", AdUnit::Interstitial, {{"impression", "[1,"}}, 0, 1, {"Shown"}, {}, "[CP] Malformed impression event data for ad "},
        {"impressions every time", AdUnit::Rewarded, {{"impression", impression}, {"impression", impression}}, 0, 3, {"Shown"}, {}, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "s" + std::to_string(n++);
        auto ad = Ad(c.unit, id, Split());
        ASSERT_NE(ad, nullptr);
        raised.clear();
        Record(*ad);
        // The page link is shared by all the cases, unlike the trackers that carry the id, so only
        // the difference is compared.
        const auto pagePings = ads.server.Hits("/t/page/a");
        ad->Show();
        ads.Deliver();
        for (const auto& [event, data] : c.events) ads.view().SendRawEvent(KindOf(c.unit), ad->Identifier(), event, data);
        ads.Deliver();
        ad->Impress();  // the plug-in's "shown" sent it already
        // Gives the pings time to reach the server before they are counted.
        ads.framework.Advance(0.5);
        EXPECT_EQ(ads.server.Hits("/t/imp/" + id), 1);
        EXPECT_EQ(ads.server.Hits("/t/click/" + id), c.clickPings);
        EXPECT_EQ(ads.server.Hits("/t/page/a") - pagePings, c.pageLinkPings);
        EXPECT_EQ(raised, c.raised);
        // Equal size together with the lookups below makes this a comparison of the whole set, so
        // an unexpected app fails too.
        EXPECT_EQ(ad->CurrentlyDisplayedAdInfo().alreadyClickedSplit->size(), c.clickedApps.size());
        for (const auto& app : c.clickedApps) EXPECT_TRUE(ad->CurrentlyDisplayedAdInfo().alreadyClickedSplit->contains(app));
        if (c.error) {
            EXPECT_EQ(ads.log.CountContaining(LogType::Error, c.error), 1u);
        }
        ads.view().PressClose(KindOf(c.unit));
        ads.Deliver();
    }
    // Every event came from the plug-in's own thread.
    const auto log = ads.bridge().CallLog();
    EXPECT_TRUE(std::all_of(log.begin(), log.end(), [](const auto& call) { return call.kind != "proxy" || call.thread == "Java"; }));
}

TEST_F(CrossPromoFullscreenTest, TheRewardIsTheHiddenEventsDataAndHiddenLandsAFrameLater) {
    struct Case {
        const char* event;
        const char* data;
        bool granted;
    };
    // The reward is granted for "true" in either spelling; "yes" and empty data give none.
    // "OnAdHidden" is handled the same way as "hidden".
    const std::vector<Case> cases = {
        {"hidden", "True", true}, {"OnAdHidden", "true", true}, {"hidden", "yes", false}, {"hidden", "", false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + c.data);
        auto ad = std::dynamic_pointer_cast<Rewarded>(Ad(AdUnit::Rewarded, "r" + std::to_string(n++), Server::CreativePage("R")));
        ASSERT_NE(ad, nullptr);
        std::vector<std::string> seen;
        ad->HiddenWithResult().Add([&](bool grant) { seen.push_back(std::string("result ") + (grant ? "true" : "false")); });
        ad->Hidden().Add([&] { seen.push_back(std::string("hidden, grant ") + (ad->GrantReward() ? "true" : "false")); });
        ad->Show();
        ads.Deliver();
        ASSERT_TRUE(ads.service().IsFullscreenAdCurrentlyDisplayed());
        Lumora::CrossPromo::RewardedController::HandleAdEvent(ad->Identifier(), c.event, c.data);
        EXPECT_TRUE(seen.empty()) << "never inside the event's call";
        // The display flag falls at once, although the subscribers hear of it only in a later
        // frame.
        EXPECT_FALSE(ads.service().IsFullscreenAdCurrentlyDisplayed());
        ads.framework.StepFrame();
        ads.framework.StepFrame();
        const std::string grant = c.granted ? "true" : "false";
        // The result comes before the plain hidden event, and by then GrantReward already gives
        // the same answer, so a handler of either event can rely on it.
        EXPECT_EQ(seen, (std::vector<std::string>{"result " + grant, "hidden, grant " + grant}));

        // Hidden: the ad refuses a new show and sends the plug-in nothing.
        ads.bridge().ClearCallLog();
        const auto refusals = ads.log.CountContaining(LogType::Error, WebViewFullscreenAd::DisposedText);
        ad->Show();
        EXPECT_EQ(ads.log.CountContaining(LogType::Error, WebViewFullscreenAd::DisposedText), refusals + 1);
        EXPECT_TRUE(ads.PluginCalls(WebViewPlugin::RewardedClass).empty());
        ads.view().PressClose(Kind::Rewarded);
        ads.Deliver();
    }
}

TEST_F(CrossPromoFullscreenTest, APlacementWithoutAQueueIsServedByTheDefaultOne) {
    ASSERT_NE(Ad(AdUnit::Rewarded, "d", Server::CreativePage("D"), "", "default"), nullptr);
    ASSERT_NE(Ad(AdUnit::Interstitial, "e", Server::CreativePage("E"), "", "default"), nullptr);
    for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial}) {
        auto ad = ads.service().GetAd(unit, "lobby");
        ASSERT_NE(ad, nullptr);
        // The ad comes from the default queue but reports the placement that was asked for.
        EXPECT_EQ(ad->DisplayedAdInfo()->PlacementIdentifier(), std::optional<std::string>("lobby"));
    }
    EXPECT_TRUE(ads.log.Contains("[CP] Queue size for lobby is 1."));
}

// A fullscreen ad whose show failed must not count as displayed, since a banner shown over a
// fullscreen ad fails. The banner that succeeds below confirms this from the outside.
TEST_F(CrossPromoFullscreenTest, AFailedShowLeavesNoFullscreenAdInTheWayOfABanner) {
    auto ad = Ad(AdUnit::Interstitial, "f", Server::CreativePage("F"));
    ASSERT_NE(ad, nullptr);
    Record(*ad);
    ads.view().FailNextShow();
    ad->Show();
    ads.Deliver();
    EXPECT_EQ(raised, std::vector<std::string>{"ShowFailed"});
    EXPECT_FALSE(ads.service().IsFullscreenAdCurrentlyDisplayed());

    ASSERT_TRUE(ads.Feed(AdUnit::Banner, {ads.Entry("b", "default", Server::HostPage(), "b.png")}));
    auto banner = ads.service().GetAdAs<Lumora::CrossPromo::Banner>(AdUnit::Banner, "default");
    bool shown = false;
    banner->Shown().Add([&] { shown = true; });
    banner->Show();
    ads.Deliver();
    EXPECT_TRUE(shown);

    // An unknown ad's events are logged; its "hidden" still looks ahead.
    ads.view().SendRawEvent(Kind::Interstitial, "ghost", "hidden", "");
    // For an unknown ad the "shown" event is logged under the name 'executed', and it must not
    // mark a fullscreen ad as displayed, which the last check confirms.
    ads.view().SendRawEvent(Kind::Interstitial, "ghost", "shown", "true");
    ads.Deliver();
    EXPECT_EQ(ads.log.CountContaining(LogType::Warning, "Received a 'hidden' event for interstitial which is no longer available."), 1u);
    EXPECT_EQ(ads.log.CountContaining(LogType::Warning, "Received an 'executed' event for interstitial which is no longer available."), 1u);
    EXPECT_FALSE(ads.service().IsFullscreenAdCurrentlyDisplayed());
}

}  // namespace CrossPromoFullscreenTesting
