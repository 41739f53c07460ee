/*
 * Boots the framework from its packaged configuration and checks cross-promotion from the outside:
 * through the service, its queues, the requests the test server recorded and the log. One test
 * inspects how the packaged start is wired. The other lets campaigns arrive from the server, then
 * starts again with the server stopped. Server answers and the identifier mode have to be set
 * before Launch, since the start itself already sends the first request. After that Pump
 * alternates frames with waiting for answers, so that each check sees a settled state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "SourceDir.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSource.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/android/ClickTargetAndroid.h"
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/cross_promotion/queue_data/AdQueue.h"
#include "platform/android/AdvertisingIdSettings.h"
#include "tests/framework/cross_promotion/PackagedCrossPromoFixture.h"
#include "tests/framework/extras/usercentrics/ConsentFrameworkFixture.h"
#include "tests/support/CampaignAnswers.h"
#include "tests/support/CrossPromoServer.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace CrossPromoStartupTesting {

using Answer = Tests::CrossPromoServer::Answer;
using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::AdUnitControllerBase;
using Lumora::CrossPromo::CrossPromoService;
using Lumora::CrossPromo::WaterfallSource::CrossPromoWaterfallSource;
using Lumora::CrossPromo::WaterfallSource::NetworkHandler;
using Lumora::Utility::FileUtility;

// Relative to the persistent data path, where the second test reads the stored answer back.
constexpr const char* kCacheFile = "cross-promo-offline-cached-response.json";

// The framework as the game starts it, from the packaged configuration.
class CrossPromoStartupTest : public CrossPromoTesting::PackagedCrossPromoFixture {
protected:
    // The device of the golden query, the consent platform answering "accept all".
    void Launch() {
        // The expected request body in the second test repeats the screen size, system and model
        // set here, and has DE as country and region beside the locale de-DE. A change here has to
        // be made there too.
        world->device().SetScreenSize(1080, 1920);
        world->device().SetOperatingSystem("Android 14");
        world->device().SetDeviceModel("Pixel 7 Pro");
        world->device().SetLocale("de-DE");
        platform().SetMode(Platform::Android::ConsentPlatformSettings::Mode::Accept);
        Lumora::FrameworkBoot::AfterFirstSceneLoaded(*world, resources);
        TestSupport::SettleFrameworkStart(*world);
        // A fatal assertion leaves only this helper, not the test that called it: the three frames
        // are skipped and the test goes on.
        ASSERT_TRUE(Core::IsInitialized());
        Pump(3);
    }
    // Frames, the answers of requests on the wire awaited with the clock standing.
    void Pump(int frames) {
        // Requests are drained on both sides of the frame: before it, so the frame finds earlier
        // answers, and after it, so requests the frame sent are answered before the next one.
        for (int i = 0; i < frames; ++i) {
            bridge().WaitUntilIdle();
            AwaitAnswers();
            world->StepFrame();
            AwaitAnswers();
        }
    }
    void AwaitAnswers() {
        // The limit is 20 s of real time. When it passes, the loop ends without a failure of its
        // own, and the caller's expectations have to notice the missing answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (NetworkHandler::RequestsInFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            // A step of zero seconds lets the world take in answers that have arrived without
            // moving game time.
            world->Step(0.0f);
        }
    }
    int Campaigns(const std::string& placement) const {
        // A placement without a queue counts as 0, so a 0 does not tell a missing queue from an
        // empty one.
        auto* queue = static_cast<AdUnitControllerBase&>(service()->GetAdUnitController(AdUnit::Interstitial)).Queue(placement);
        return queue ? queue->Size() : 0;
    }
    std::vector<std::string> Idfas(const std::string& queue) const {
        std::vector<std::string> ids;
        // A body without the field yields "?", which no expected identifier equals. A body that is
        // not JSON, or whose field is null, throws and fails the test.
        for (const auto& hit : server.QueueHits(queue)) ids.push_back(nlohmann::json::parse(hit.body).value("idfa", "?"));
        return ids;
    }
    Platform::Android::AdvertisingIdSettings& advertisingId() {
        return world->GetSystem<Platform::Android::AdvertisingIdSettings>();
    }

};

TEST_F(CrossPromoStartupTest, ThePackagedStartRunsOfflineWithoutAnError) {
    BootPackaged();
    ASSERT_TRUE(Core::IsInitialized());
    Settle();
    auto started = service();
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->IsInitialized());
    EXPECT_TRUE(log.Contains("[CP] Initialized."));
    EXPECT_EQ(started->AssetsDownloadManager().MaximumActiveDownloads(), 3);
    EXPECT_NE(dynamic_cast<Lumora::CrossPromo::Android::ClickTargetAndroid*>(started->ClickTarget()), nullptr);
    auto* source = dynamic_cast<CrossPromoWaterfallSource*>(started->WaterfallsSource());
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->MoreGames(), nullptr);
    // Compares addresses: the source has to hold the service's own controller, not a second
    // instance.
    EXPECT_EQ(source->MoreGames()->MoreGamesController(), &started->MoreGamesController());
    // The packaged tracking hosts reach the tracking policy.
    auto* policy = NetworkHandler::TrackingPolicy();
    ASSERT_NE(policy, nullptr);
    EXPECT_FALSE(policy->IsAllowed("https://tracker.example/click"));
    // The missing closing bracket is deliberate in effect: the search also matches longer tags
    // such as [CPWaterfallSource].
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[CP"), 0u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Cross-Promotion"), 0u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "IClickTarget"), 0u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "CrossPromoConfigNode"), 0u);
}

TEST_F(CrossPromoStartupTest, CampaignsAreFetchedUnderConsentStoredAndServedOfflineOnTheNextStart) {
    PointPackagedSourceAtServer();
    std::vector<std::string> items;
    // Each campaign gets files of its own, "a" for instance page-a.html and clip-a.mp4, which
    // makes eight downloads for four ads.
    for (const char* name : {"a", "b", "c", "d"}) {
        const std::string page = std::string("page-") + name + ".html";
        const std::string clip = std::string("clip-") + name + ".mp4";
        server.Creative(page, {Tests::CrossPromoServer::HostPage()});
        server.Creative(clip, {Tests::CrossPromoServer::Clip()});
        items.push_back(Tests::InterstitialCampaignItem(name, server.CreativeUrl(page), server.CreativeUrl(clip)));
    }
    const std::string answer = Tests::InterstitialCampaignAnswer(items);
    // Both queues give the same text, so four campaigns are expected in either and one string
    // serves to check the stored file.
    server.ScriptQueue("offline", {Answer::Of(200, answer)});
    server.ScriptQueue("default", {Answer::Of(200, answer)});
    // The delay keeps downloads open long enough to overlap; without it the highest number of
    // concurrent ones would say little about the limit.
    server.SetCreativeDelay(std::chrono::milliseconds(40));
    // Holding the identifier separates the queues: the offline request has to go out without it,
    // the default one has to wait for it.
    advertisingId().SetMode(Platform::Android::AdvertisingIdSettings::Mode::HoldUntilReleased);
    advertisingId().SetDefaultAnswer({false, "a1b2c3d4-1111-2222-3333-444455556666", ""});

    Launch();
    const auto offline = server.QueueHits("offline");
    ASSERT_EQ(offline.size(), 1u) << "asked at once";
    // Compared as text, so the order of the fields and the explicit nulls count as well as the
    // values.
    EXPECT_EQ(offline[0].body,
              R"({"productId":"com.restaurant.idle","queueName":"offline","idfa":"00000000-0000-0000-0000-000000000000",)"
              R"("idfv":null,"gaid":null,"userCountry":"DE","userRegion":"DE","resolution":{"width":1080,"height":1920},)"
              R"("osType":"android","osVersion":"Android 14","deviceMemory":0,"userAgent":null,)"
              R"("supportedClickTargets":["android","web"],)"
              R"("adUnits":["banner","embedded","rewarded","interstitial","interactiveIcons"],"deviceModel":"Pixel 7 Pro"})");
    EXPECT_EQ(Campaigns("offline"), 4);
    Pump(30);
    EXPECT_TRUE(Idfas("default").empty()) << "the identifier answer is held";

    // Released; the source's own fetch for the identifier is answered at once.
    advertisingId().SetMode(Platform::Android::AdvertisingIdSettings::Mode::Answer);
    advertisingId().ReleaseHeldAnswers();
    Pump(30);
    // Comparing the whole list also shows that the default queue was asked exactly once; an early
    // or repeated request would add an element.
    EXPECT_EQ(Idfas("default"), std::vector<std::string>{"a1b2c3d4-1111-2222-3333-444455556666"});
    ASSERT_EQ(Campaigns("default"), 4);
    // A campaign in the queue is not yet a showable ad, since its files have to arrive first. So
    // this waits, while the count above is checked directly.
    ASSERT_TRUE(Until([&] { return service()->IsAdAvailable(AdUnit::Interstitial); }));
    // The same limit of 3 that the packaged start reports as its maximum of active downloads.
    EXPECT_LE(server.MaxConcurrentCreatives(), 3);
    EXPECT_GE(server.Hits("/c/page-a.html") + server.Hits("/c/clip-a.mp4"), 2) << "both files of the first ad";
    EXPECT_EQ(FileUtility::ReadTextFile(kCacheFile, Lumora::Utility::TargetDirectory::PersistentDataPath), answer);
    // The downloads have to end before the server stops, or the next start could find files
    // missing from the asset cache.
    ASSERT_TRUE(Until([&] { return service()->AssetsDownloadManager().ActiveDownloads() == 0; }));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[CP"), 0u);

    // The next start without a network: the stored campaigns at once, their
    // files from the asset cache (nothing could serve them now).
    server.Stop();
    Relaunch({});
    Launch();
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_EQ(Campaigns("offline"), 4);
    EXPECT_TRUE(service()->IsAdAvailable(AdUnit::Interstitial)) << "offline: the offline queue answers every placement";
    EXPECT_TRUE(log.Contains("[CPWaterfallSource] Using the stored answer of queue offline."));
}

}  // namespace CrossPromoStartupTesting
