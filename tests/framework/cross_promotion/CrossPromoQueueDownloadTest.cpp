/*
 * Runs ad queues and their download scheduler over the real assets service, with a loopback server
 * handing out the creatives. A test scripts the server's answers, passes waterfall entries to a
 * controller, and then steps frames until the ads it waits for have both files. Two clocks are in
 * play: transfers take real time, while the game clock stands still during that wait and moves
 * only where a test advances or runs the world. Hit counts on the server show what was really
 * fetched and what came from the cache.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/assets/IAssetsService.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion/tracking/DefaultImpressionTarget.h"
#include "tests/framework/cross_promotion/FakeQueueHost.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace QueueDownloadTesting {

using namespace CrossPromoTesting;
using namespace std::chrono_literals;
using Answer = Tests::CrossPromoServer::Answer;

// Queues and the scheduler over the real assets service, fetching from the loopback server.
class CrossPromoQueueDownloadTest : public ::testing::Test {
protected:
    // The 30 ms delay keeps each creative's transfer open long enough to overlap with others, so
    // the limit of three can be seen in the server's peak count.
    CrossPromoQueueDownloadTest() {
        assets = Core::GetService<Lumora::Assets::IAssetsService>();
        host.scheduler.SetAssetsService(assets);
        host.scheduler.SetMaximumActiveDownloads(3);
        server.SetCreativeDelay(30ms);
    }

    // Frames of no time until `done` holds; the transfers themselves are real.
    bool Settle(const std::function<bool()>& done) {
        // The deadline uses the real clock because the game clock does not move in this loop. A
        // transfer that hangs gives false after 20 s instead of blocking the run.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // A step of zero seconds lets the framework handle finished work without bringing a
            // retry pause any closer to its end.
            framework.world.Step(0.0f);
            Lumora::Utility::ThreadUtility::InvokeAwaitingCallbacks();
            std::this_thread::yield();
        }
        return true;
    }
    static bool Ready(const std::shared_ptr<AdData>& ad) { return ad->HostAssetReady() && ad->ContentAssetReady(); }
    // An empty queue counts as ready, so a caller that depends on this should also check something
    // that needs entries, such as the hit count.
    bool AllReady(const AdQueue& queue) const {
        for (int i = 0; i < queue.Size(); ++i)
            if (!Ready(queue.At(i))) return false;
        return true;
    }
    // App `id` with a host page and a picture (or clip) served from the loopback server.
    WaterfallEntry Entry(const std::string& id, const std::string& placement, const std::string& file) {
        // Only the host page is scripted here. The test itself must script `file` on the server,
        // and do so before the entry reaches a controller.
        auto entry = MakeEntry(id, placement, {{server.CreativeUrl(id + ".html"), server.CreativeUrl(file)}});
        server.Creative(id + ".html", {Tests::CrossPromoServer::HostPage()});
        return entry;
    }

    // Members are destroyed in reverse order: the host with its scheduler goes first, then the
    // assets pointer, the server and the world, and the log capture last.
    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    Tests::CrossPromoServer server;
    std::shared_ptr<Lumora::Assets::IAssetsService> assets;
    FakeQueueHost host;
};

TEST_F(CrossPromoQueueDownloadTest, TheOfflineQueueFetchesEveryFileThreeAtATimeAndOnceEach) {
    ASSERT_NE(assets, nullptr);
    std::vector<WaterfallEntry> entries;
    for (int i = 0; i < 6; ++i) {
        const std::string id = "app" + std::to_string(i);
        // Odd indexes are clips, so app1, app3 and app5 use .mp4 files and the other three use
        // .png files.
        const bool clip = i % 2 == 1;
        server.Creative(id + (clip ? ".mp4" : ".png"), {clip ? Tests::CrossPromoServer::Clip() : Answer(Tests::CrossPromoServer::Picture())});
        entries.push_back(Entry(id, "offline", id + (clip ? ".mp4" : ".png")));
    }
    TestUnitController controller(host, AdUnit::Banner, true, true);
    controller.SetWaterfallsData(entries);
    AdQueue& queue = *controller.Queue("offline");
    ASSERT_TRUE(Settle([&] { return AllReady(queue); }));
    EXPECT_LE(server.MaxConcurrentCreatives(), 3);
    EXPECT_GE(server.MaxConcurrentCreatives(), 2) << "downloads overlap";
    // Six apps with a host page and a creative each make 6 * 2 = 12 requests; a repeated fetch
    // would push the count higher.
    EXPECT_EQ(server.TotalHits(), 12);
    EXPECT_EQ(host.scheduler.ActiveDownloads(), 0);
    // Index 1 is app1, a clip, so the stored file must match the served body in full.
    const std::string local = *queue.At(1)->localContentAssetUrl();
    EXPECT_EQ(Engine::FileUtility::ReadText(local).value, Tests::CrossPromoServer::Clip().body);

    // A second scheduler on the same folder: everything from the cache, inside the calls.
    FakeQueueHost again;
    again.scheduler.SetAssetsService(assets);
    TestUnitController second(again, AdUnit::Banner, true, true);
    second.SetWaterfallsData(entries);
    EXPECT_TRUE(AllReady(*second.Queue("offline")));
    EXPECT_EQ(server.TotalHits(), 12);
}

TEST_F(CrossPromoQueueDownloadTest, AnAdIsReadyOnlyWithBothFilesAndASharedPictureIsFetchedOnce) {
    server.Creative("slow.mp4", {Answer::Stalled(200, Tests::CrossPromoServer::Clip().body)});
    server.SetStall(20s);
    server.Creative("shared.png", {Tests::CrossPromoServer::Picture()});
    TestUnitController controller(host, AdUnit::Banner, true, true);
    // Both "p" and "q" point to shared.png, so two ads become ready from a single request for that
    // picture.
    controller.SetWaterfallsData({Entry("slow", "offline", "slow.mp4"), Entry("p", "offline", "shared.png"),
                                  Entry("q", "offline", "shared.png")});
    AdQueue& queue = *controller.Queue("offline");
    ASSERT_TRUE(Settle([&] { return Ready(queue.At(1)) && Ready(queue.At(2)) && queue.At(0)->HostAssetReady(); }));
    EXPECT_FALSE(Ready(queue.At(0))) << "its clip is still on the way";
    // The queue passes over the unfinished ad at index 0 and offers the next ready one.
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, true), queue.At(1));
    EXPECT_EQ(server.Hits("/c/shared.png"), 1);
    server.ReleaseStalls();
    ASSERT_TRUE(Settle([&] { return Ready(queue.At(0)); }));
}

TEST_F(CrossPromoQueueDownloadTest, AnImpressionPingsEachAddressOnceWithItsQuery) {
    server.Creative("a.png", {Tests::CrossPromoServer::Picture()});
    auto entry = Entry("a", "default", "a.png");
    (*entry.contents)[0].VideoAsset()->assetInfo = AssetInfo{"image", "as-7", "a b.png", "1", false};
    // One address has a query of its own and one has none. The first hit must carry its own c=c-a,
    // filled in from the campaign of entry "a", beside the asset's name and id; the space in "a
    // b.png" must survive encoding.
    entry.impressionUrls = std::vector<std::string>{server.Url("/t/imp?c={CAMPAIGN_ID}"), server.Url("/t/view")};
    TestUnitController controller(host, AdUnit::Banner, true, true);
    controller.SetWaterfallsData({entry});
    ASSERT_TRUE(Settle([&] { return controller.IsAdAvailableForPlacement("default"); }));
    // The ad's info is taken before the queue advances, so the impression must still report this
    // ad afterwards.
    auto ad = controller.Queue("default")->GetNextReadyQueueElement(true, true);
    auto info = DisplayedAdInfo::FromAdData(ad, "default", host).AsAdInfo();
    controller.AdvanceQueue("default");
    DefaultImpressionTarget target;
    auto delivered = target.ExecuteImpression(AdUnit::Banner, info);
    framework.RunUntil([&] { return delivered.IsCompleted(); }, 60.0);
    ASSERT_TRUE(delivered.IsCompleted());
    EXPECT_TRUE(delivered.Result());
    ASSERT_EQ(server.Hits("/t/imp"), 1);
    // As the server decodes it, by name.
    EXPECT_EQ(server.HitsOf("/t/imp")[0].query, "af_ad=a b.png&af_ad_id=as-7&c=c-a");
    EXPECT_EQ(server.Hits("/t/view"), 1);
}

TEST_F(CrossPromoQueueDownloadTest, AMissingCreativeIsFetchedAgainAfterThePause) {
    // The answers are used in order: the first request gets the 404, the second gets the picture.
    server.Creative("gone.png", {Answer::Of(404, "no such file", "text/plain"), Tests::CrossPromoServer::Picture()});
    TestUnitController controller(host, AdUnit::Banner, true, true);
    controller.SetWaterfallsData({Entry("g", "default", "gone.png")});
    AdQueue& queue = *controller.Queue("default");
    // The server counts a hit before the client has dealt with the answer, so the wait also needs
    // the scheduler to be idle.
    ASSERT_TRUE(Settle([&] { return server.Hits("/c/gone.png") == 1 && host.scheduler.ActiveDownloads() == 0; }));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "[CP] Could not download asset"), 1u);
    // No game time has passed since the failure. At 10 s nothing may be in flight; at 10 + 20.5 =
    // 30.5 s the pause must be over. The ad is still not ready at that moment, because the second
    // transfer has yet to finish.
    framework.Advance(10.0);
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, true), nullptr);
    EXPECT_EQ(host.scheduler.ActiveDownloads(), 0) << "too soon to ask again";
    framework.Advance(20.5);
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, true), nullptr);
    ASSERT_TRUE(Settle([&] { return Ready(queue.At(0)); }));
    EXPECT_EQ(server.Hits("/c/gone.png"), 2);
    EXPECT_EQ(queue.GetNextReadyQueueElement(true, true), queue.At(0));
}

}  // namespace QueueDownloadTesting
