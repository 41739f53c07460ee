/*
 * Starts the ads framework twice on one folder, first against a loopback campaign server and then
 * with that server stopped, and takes a rewarded ad through show, click, reward and close in both
 * runs. Launch boots the framework, Play and PlayUntil move simulated time through Frame, and
 * WatchAndClick works the page by the texts on screen. The server's hit counts are totals over
 * both runs, so later expectations build on earlier ones. ServeCampaign has to come before the
 * first Launch, because it edits the configuration the start uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ScreenDump.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/services_facade/FrameworkBoot.h"
#include "platform/android/ConsentDialog.h"
#include "platform/device/UrlOpener.h"
#include "tests/framework/cross_promotion/PackagedCrossPromoFixture.h"
#include "tests/support/CrossPromoServer.h"

namespace CrossPromoRewardedEndToEndTesting {

using Answer = Tests::CrossPromoServer::Answer;
using Engine::ScreenDump;
using Lumora::CrossPromo::WaterfallSource::NetworkHandler;
namespace Ads = Lumora::Advertisements;

// The hl=en part tells the two click routes apart: the followed redirect opens an address that has
// it, while the record's own store page, opened offline, lacks it.
constexpr const char* kPlayPage = "https://play.google.com/store/apps/details?id=com.promoted&hl=en";

// The framework as the game starts it from the packaged configuration, its
// campaign source on the loopback server, no simulated providers, and the
// rewarded unit trying the cross-promotion provider first.
class CrossPromoRewardedEndToEndTest : public CrossPromoTesting::PackagedCrossPromoFixture {
protected:
    // The redirect is scripted on the same path the campaign then names for its clicks. The
    // loopback host goes into trackingHosts because the pings are sent to this server.
    void ServeCampaign() {
        server.Script("/r/click", {Answer::Redirect(302, kPlayPage)});
        server.ServeRewardedCampaign("/r/click");
        PointPackagedSourceAtServer([](nlohmann::ordered_json& config) {
            config["CrossPromo"]["trackingHosts"] = {"127.0.0.1"};
            config["AdvertisementsConfigNode"]["useDummyProvidersOnDevice"] = false;
            // Replaces the whole list, so Rewarded is the one unit left. The outer braces hold the
            // array's elements, the next ones make a single object, and the inner ones are its key
            // and value pairs.
            config["AdvertisementsConfigNode"]["adUnitConfigs"] = nlohmann::ordered_json::array(
                {{{"adUnitName", "Rewarded"},
                  {"adUnitResultType", "IRewardedAdResult"},
                  {"selectorType", "Lumora.Advertisements.Selectors.CrossPromoFirstSelector`1"},
                  {"autoPrepare", true}}});
        });
    }
    void Launch(Platform::Android::ConsentPlatformSettings::Mode mode) {
        platform().SetMode(mode);
        Lumora::FrameworkBoot::AfterFirstSceneLoaded(*world, resources);
        TestSupport::SettleFrameworkStart(*world);
        ASSERT_TRUE(Core::IsInitialized());
    }
    // Simulated seconds in frames of `dt`, each after the plug-in's thread, the
    // requests and the creative downloads are done: what a frame sees does not
    // hang on how fast those threads ran.
    void Play(float seconds, float dt = 1.0f / 60.0f) {
        for (float played = 0.0f; played < seconds; played += dt) Frame(dt);
    }
    // Asks done() before each frame and once more after the last, so a condition that already
    // holds costs no frame and one met by the final frame still counts. The limit is simulated
    // time: 2 seconds at the default dt is about 120 frames.
    bool PlayUntil(const std::function<bool()>& done, float seconds, float dt = 1.0f / 60.0f) {
        for (float played = 0.0f; played < seconds; played += dt) {
            if (done()) return true;
            Frame(dt);
        }
        return done();
    }
    void Frame(float dt) {
        bridge().WaitUntilIdle();
        // A missing service counts as having no downloads, so frames can run before it exists.
        Until([this] {
            const auto cross = service();
            return NetworkHandler::RequestsInFlight() == 0 && (!cross || cross->AssetsDownloadManager().ActiveDownloads() == 0);
        });
        world->Step(dt);
    }
    std::string Listed(const std::string& canvas, const std::string& text) {
        // The slash keeps a canvas whose name merely starts the same from matching. An empty id
        // means the text is not on that canvas.
        for (const auto& item : ScreenDump::List(*world))
            if (item.id.rfind(canvas + "/", 0) == 0 && item.text == text) return item.id;
        return {};
    }
    std::shared_ptr<Ads::IRewardedController> RewardedController() {
        auto service = Core::GetService<Ads::IAdvertisementsService>();
        return service ? Ads::AdvertisementsServiceExtensions::GetRewardedController(*service) : nullptr;
    }
    // Shows "rv_video", clicks "Install", waits `watch` seconds and closes; the result.
    std::shared_ptr<Ads::IRewardedAdResult> WatchAndClick(float watch) {
        // EXPECT is used below because a fatal gtest assertion needs a void function. A missing
        // controller or result comes back as null, which ExpectRewardedAndClicked turns into a
        // failure.
        auto controller = RewardedController();
        if (!controller) return nullptr;
        std::shared_ptr<Ads::IRewardedAdResult> result;
        controller->Show([&](const std::shared_ptr<Ads::IRewardedAdResult>& r) { result = r; }, "rv_video");
        EXPECT_TRUE(PlayUntil([&] { return !Listed("WebView Rewarded", "Close").empty(); }, 2.0f)) << ScreenDump::Text(*world);
        EXPECT_FALSE(Listed("WebView Rewarded", "Pizza Party").empty());
        EXPECT_TRUE(ScreenDump::Press(*world, Listed("WebView Rewarded", "Install")));
        Play(watch);
        EXPECT_FALSE(Listed("WebView Rewarded", "Reward earned").empty()) << ScreenDump::Text(*world);
        EXPECT_TRUE(ScreenDump::Press(*world, Listed("WebView Rewarded", "Close")));
        PlayUntil([&] { return result != nullptr; }, 1.0f);
        return result;
    }
    void ExpectRewardedAndClicked(const std::shared_ptr<Ads::IRewardedAdResult>& result) {
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->WasSuccess());
        EXPECT_TRUE(result->WasClicked());
        EXPECT_TRUE(result->WasRewarded());
        EXPECT_EQ(RewardedController()->State(), Ads::AdState::Default) << "the finish let the provider go";
    }
};

TEST_F(CrossPromoRewardedEndToEndTest, ARewardedCampaignShowsClicksAndPaysAlsoOfflineAndItsPingsArriveOnce) {
    ServeCampaign();
    Launch(Platform::Android::ConsentPlatformSettings::Mode::Dialog);
    ASSERT_TRUE(PlayUntil([&] { return !server.QueueHits("offline").empty(); }, 2.0f));
    // Half a second more gives a request sent too early time to reach the server; without it the
    // empty list would prove little.
    Play(0.5f);
    EXPECT_TRUE(server.QueueHits("default").empty()) << "the campaign queue waits for consent";
    const std::string accept = Listed(Platform::Android::ConsentDialog::CanvasName, "Accept all");
    ASSERT_FALSE(accept.empty()) << ScreenDump::Text(*world);
    ASSERT_TRUE(ScreenDump::Press(*world, accept));
    ASSERT_TRUE(PlayUntil([&] { return service()->IsAdAvailable(Lumora::CrossPromo::AdUnit::Rewarded); }, 5.0f));
    EXPECT_EQ(server.QueueHits("default").size(), 1u);
    EXPECT_GE(server.Hits("/c/reward.html"), 1);
    EXPECT_GE(server.Hits("/c/reward.mp4"), 1);

    ExpectRewardedAndClicked(WatchAndClick(6.0f));
    EXPECT_EQ(server.Hits("/r/click"), 1);
    EXPECT_EQ(world->GetSystem<Platform::UrlOpener>().Opened(),
              std::vector<std::string>{"market://details?id=com.promoted&hl=en"});
    Play(1.0f);
    EXPECT_EQ(server.Hits("/t/imp"), 1);
    Lumora::FrameworkBoot::Quit(*world);

    // Run 2 in the same folder without the server: the stored answer and the cached creatives.
    server.Stop();
    Relaunch({});
    Launch(Platform::Android::ConsentPlatformSettings::Mode::Accept);
    ASSERT_TRUE(PlayUntil([&] { return service()->IsAdAvailable(Lumora::CrossPromo::AdUnit::Rewarded); }, 5.0f));
    EXPECT_TRUE(NetworkHandler::Offline());
    ExpectRewardedAndClicked(WatchAndClick(6.0f));
    // One entry, not two: the relaunched world's opener does not carry over what run 1 opened.
    const auto opened = world->GetSystem<Platform::UrlOpener>().Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.promoted") << "the record's store page";
    // Still run 1's totals, since the stopped server could not receive run 2's pings.
    EXPECT_EQ(server.Hits("/t/imp"), 1);
    EXPECT_EQ(server.Hits("/r/click"), 1);

    // Back on its port: each retried ping arrives once; run 1's are not sent again.
    Play(2.0f, 0.1f);
    server.Start();
    EXPECT_TRUE(PlayUntil([&] { return server.Hits("/t/imp") == 2 && server.Hits("/r/click") == 2; }, 900.0f, 0.1f));
    // Both counts stand at 2, one per run; two more simulated minutes would let a late duplicate
    // show up as a 3.
    Play(120.0f, 0.1f);
    EXPECT_EQ(server.Hits("/t/imp"), 2);
    EXPECT_EQ(server.Hits("/r/click"), 2);
    Lumora::FrameworkBoot::Quit(*world);
}

}  // namespace CrossPromoRewardedEndToEndTesting
