#include "framework/modules/cross_promotion/banner/BannerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/cross_promotion/banner/Banner.h"
#include "framework/modules/cross_promotion/interstitial/Interstitial.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "tests/support/WebViewAdsWorld.h"

namespace CrossPromoBannerTesting {

using Answer = Tests::CrossPromoServer::Answer;
using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::Banner;
using Lumora::CrossPromo::BannerController;
using Lumora::CrossPromo::WebViewPlugin;
using Kind = Platform::Android::WebViewStandIn::Kind;
using Engine::LogType;

class CrossPromoBannerTest : public ::testing::Test {
protected:
    // The cast is not checked; it relies on the service keeping a BannerController for the banner
    // unit.
    BannerController& controller() {
        return static_cast<BannerController&>(ads.service().GetAdUnitController(AdUnit::Banner));
    }
    // A banner of app `id` for placement `placement`.
    bool FeedBanner(const std::string& id = "b", const std::string& placement = "default") {
        // The asset is a png because an entry with an mp4 clip would be dropped from this unit.
        // The placement is both the entry's target and the queue that is fed.
        return ads.Feed(AdUnit::Banner, {ads.Entry(id, placement, Tests::CrossPromoServer::HostPage(), id + ".png")}, placement);
    }
    std::shared_ptr<Banner> GetBanner(const std::string& placement = "default") {
        return ads.service().GetAdAs<Banner>(AdUnit::Banner, placement);
    }
    void Record(Lumora::CrossPromo::IAd& ad) { Tests::WebViewAdsWorld::Record(ad, raised); }
    // Counted per app id, so cases that use different ids do not disturb each other's numbers.
    int Impressions(const std::string& id = "b") const { return ads.server.Hits("/t/imp/" + id); }
    std::vector<std::string> BannerCalls() const { return ads.PluginCalls(WebViewPlugin::BannerClass); }

    Tests::WebViewAdsWorld ads;
    std::vector<std::string> raised;
};

// A dropped entry leaves its placement without any queue, so Queue returns null. The comparison is
// case-sensitive: clip.mp4 is dropped while clip.MP4 is kept.
TEST_F(CrossPromoBannerTest, OnlyClipsWithTheExactMp4ExtensionAreDroppedFromTheUnit) {
    struct Case {
        const char* name;
        std::string file;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"mp4 clip", "clip.mp4", false},
        {"upper-case extension", "clip.MP4", true},
        {"picture", "pic.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first letter of the case name makes the id, giving e-m, e-u and e-p, so names added
        // here need different first letters to keep the ids distinct.
        auto entry = ads.Entry(std::string("e-") + c.name[0], c.name, Tests::CrossPromoServer::HostPage(), c.file,
                               Tests::CrossPromoServer::Clip());
        controller().SetWaterfallsData({entry});
        EXPECT_EQ(controller().Queue(c.name) != nullptr, c.kept);
        // Downloads started for a kept entry must finish before the next case replaces the
        // waterfall data.
        EXPECT_TRUE(ads.Settle([&] { return ads.service().AssetsDownloadManager().ActiveDownloads() == 0; }));
    }
    // An entry without a contents list is judged by its "video" address.
    Lumora::CrossPromo::WaterfallEntry bare;
    bare.internalId = "bare";
    bare.targetPlacement = "bare";
    bare.contentAssetsUrl = std::map<std::string, std::string>{{"video", "https://cdn/x.mp4"}};
    controller().SetWaterfallsData({bare});
    EXPECT_EQ(controller().Queue("bare"), nullptr);
}

// Feeding alone does not touch the plug-in; taking the first banner initializes it. The listener
// goes in before the first show and serves all later ones, so the second banner adds just its own
// ShowBanner to the list.
TEST_F(CrossPromoBannerTest, ThePlugInStartsOnceAndTheListenerIsRegisteredAtTheFirstShowOnly) {
    ASSERT_TRUE(FeedBanner());
    EXPECT_TRUE(BannerCalls().empty());
    auto first = GetBanner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Identifier().size(), 36u);
    EXPECT_EQ(BannerCalls(), std::vector<std::string>{"Initialize"});
    first->Show();
    ads.Deliver();
    first->Hide();
    first->Show();
    auto second = GetBanner();
    second->Show();
    ads.Deliver();
    EXPECT_EQ(BannerCalls(), (std::vector<std::string>{"Initialize", "SetAdEventListener", "ShowBanner", "HideBanner",
                                                       "ShowBanner", "ShowBanner"}));
    EXPECT_EQ(BannerController::GetSupportedBannerSize(), std::make_pair(320.0f, 50.0f));
    EXPECT_NE(first->Identifier(), second->Identifier());
}

// Every case starts with a show the plug-in answers; then the plug-in's further events.
TEST_F(CrossPromoBannerTest, ThePlugInsEventsDriveTheBanner) {
    // "raised" includes the Shown or ShowFailed of the first show. The last four fields are
    // separate because being unloaded, being in the table and refusing a show do not go together:
    // an overridden banner stays in the table but refuses, and an unloaded one leaves the table
    // but can be shown again.
    struct Case {
        const char* name;
        bool failShow;
        std::vector<std::pair<std::string, std::string>> events;
        std::vector<std::string> raised;
        int impressions;
        bool unloadCalled;
        bool inTable;
        bool nextShowRefused;
    };
    // A repeated "shown" raises the event again but sends no second impression: three Shown, one
    // ping. A failed show is the only case here that makes the controller call UnloadBanner.
    const std::vector<Case> cases = {
        {"shown", false, {}, {"Shown"}, 1, false, true, false},
        {"shown again, any case", false, {{"shown", "True"}, {"shown", "true"}}, {"Shown", "Shown", "Shown"}, 1, false, true, false},
        {"failed show", true, {}, {"ShowFailed"}, 0, true, true, true},
        {"override", false, {{"override", ""}}, {"Shown"}, 1, false, true, true},
        {"unloaded", false, {{"unloaded", ""}}, {"Shown"}, 1, false, false, false},
        {"hidden", false, {{"hidden", ""}}, {"Shown"}, 1, false, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id is also the placement, so each case gets its own queue and its own impression
        // counter.
        const std::string id = "b" + std::to_string(n++);
        ASSERT_TRUE(FeedBanner(id, id));
        auto banner = GetBanner(id);
        ASSERT_NE(banner, nullptr);
        raised.clear();
        Record(*banner);
        ads.bridge().ClearCallLog();
        if (c.failShow) ads.view().FailNextShow();
        banner->Show();
        ads.Deliver();
        for (const auto& [event, data] : c.events) ads.view().SendRawEvent(Kind::Banner, banner->Identifier(), event, data);
        ads.Deliver();
        ads.framework.StepFrame();
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(Impressions(id), c.impressions);
        const auto calls = BannerCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "UnloadBanner"), c.unloadCalled ? 1 : 0);
        EXPECT_EQ(controller().FindBanner(banner->Identifier()) != nullptr, c.inTable);

        ads.bridge().ClearCallLog();
        // The log keeps the lines of earlier cases, so the refusal is measured as a difference.
        const auto refusals = ads.log.CountContaining(LogType::Error, Banner::DisposedText);
        banner->Show();
        EXPECT_EQ(ads.log.CountContaining(LogType::Error, Banner::DisposedText) - refusals, c.nextShowRefused ? 1u : 0u);
        // A refused show must not reach the plug-in at all, which the log cleared above makes
        // visible.
        EXPECT_EQ(BannerCalls().empty(), c.nextShowRefused);
        ads.Deliver();
        if (!c.nextShowRefused) banner->Destroy();
        ads.Deliver();
    }
}

// Sends events for the identifier "nope" while a real banner is on screen. A missing banner is an
// error for "click" and "shown" but only a warning for "override" and "unloaded". An unknown event
// name is logged with its identifier and data.
TEST_F(CrossPromoBannerTest, EventsForUnknownBannersAreLoggedAndIgnored) {
    ASSERT_TRUE(FeedBanner());
    auto banner = GetBanner();
    banner->Show();
    ads.Deliver();
    struct Case {
        const char* event;
        LogType type;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"click", LogType::Error, "[CP] Couldn't match banner on click event! Id: nope."},
        {"override", LogType::Warning, "[CP] Couldn't match banner on overriden event! Id: nope."},
        {"unloaded", LogType::Warning, "[CP] Couldn't match banner on unload event! Id: nope."},
        {"shown", LogType::Error, "[CP] Couldn't match banner on shown event! Id: nope."},
        {"wobble", LogType::Error, "[CP] Unrecognized ad event wobble for banner with id nope and data: d."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ads.view().SendRawEvent(Kind::Banner, "nope", c.event, "d");
        ads.Deliver();
        EXPECT_EQ(ads.log.CountContaining(c.type, c.line), 1u);
    }
    // The real banner must come through untouched, still in the table and not destroyed.
    EXPECT_EQ(controller().BannerCount(), 1u);
    EXPECT_FALSE(banner->IsDestroyed());
}

TEST_F(CrossPromoBannerTest, ABannerOverAFullscreenAdFailsAtOnceAndStaysUsable) {
    ASSERT_TRUE(FeedBanner());
    ASSERT_TRUE(ads.Feed(AdUnit::Interstitial,
                         {ads.Entry("i", "default", Tests::CrossPromoServer::CreativePage("Full"), "i.mp4", Tests::CrossPromoServer::Clip())}));
    auto interstitial = ads.service().GetAd(AdUnit::Interstitial, "default");
    interstitial->Show();
    ads.Deliver();
    ASSERT_TRUE(ads.service().IsFullscreenAdCurrentlyDisplayed());
    auto banner = GetBanner();
    Record(*banner);
    ads.bridge().ClearCallLog();
    banner->Show();
    // Checked without Deliver: the failure is raised inside Show itself, and the plug-in is not
    // called.
    EXPECT_EQ(raised, std::vector<std::string>{"ShowFailed"});
    EXPECT_TRUE(BannerCalls().empty());
    EXPECT_EQ(ads.log.CountContaining(LogType::Warning, "[CP] Attempted to show a banner on top of a fullscreen ad."), 1u);

    ads.view().PressClose(Kind::Interstitial);
    ads.Deliver();
    EXPECT_FALSE(ads.service().IsFullscreenAdCurrentlyDisplayed());
    // This is the same banner object, so the failed attempt must not have disposed of it as a
    // failed show in the plug-in does.
    banner->Show();
    ads.Deliver();
    EXPECT_EQ(raised, (std::vector<std::string>{"ShowFailed", "Shown"}));
}

TEST_F(CrossPromoBannerTest, BannersNobodyShowedOrKeptDoNotPileUpInTheTable) {
    ASSERT_TRUE(FeedBanner());
    // The returned pointer is dropped in each round, so the table must not keep banners alive that
    // were never shown.
    for (int i = 0; i < 10; ++i) ASSERT_NE(GetBanner(), nullptr);
    EXPECT_LE(controller().BannerCount(), 1u);
    const auto calls = BannerCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UnloadBanner"), 0) << "the visible banner is not unloaded";

    // A shown banner stays in the table, held by it alone, until the plug-in unloads it.
    std::string id;
    {
        auto shown = GetBanner();
        id = shown->Identifier();
        shown->Show();
        ads.Deliver();
    }
    // The test no longer holds the shown banner here. Taking another one must not sweep it out of
    // the table along with the unused ones.
    ASSERT_NE(GetBanner(), nullptr);
    ASSERT_NE(controller().FindBanner(id), nullptr);
    // Destroy only starts the removal; the entry is gone once the plug-in's answer has been
    // delivered.
    controller().FindBanner(id)->Destroy();
    ads.Deliver();
    EXPECT_EQ(controller().FindBanner(id), nullptr);
}

}  // namespace CrossPromoBannerTesting
