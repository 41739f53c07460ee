/*
 * Runs the campaign source against a loopback server and checks which queues it asks for, with
 * which identifier, and what it keeps from the answers. Most tests boot the framework through the
 * fixture, change the consent, pump frames until the wire is quiet, and then read the server's
 * recorded queries or the service's queues. The offline tests put a stored answer on disk before
 * booting, because the boot itself already queries. Other tests call the static conversion,
 * orientation, address and file name functions directly, and one runs a source with no services
 * started.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/testing/LogCapture.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceUtils.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/queue_data/AdData.h"
#include "framework/modules/cross_promotion/queue_data/AdQueue.h"
#include "framework/modules/cross_promotion_interface/model/Asset.h"
#include "platform/device/ApplicationInfo.h"
#include "tests/support/CampaignAnswers.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/CrossPromoWorld.h"
#include "tests/support/PublisherSdkFixture.h"

namespace WaterfallSourceTesting {

using Answer = Tests::CrossPromoServer::Answer;
using Lumora::CrossPromo::AdUnit;
using Lumora::CrossPromo::AdUnitControllerBase;
using Lumora::CrossPromo::Content;
using Lumora::CrossPromo::CrossPromoService;
using Lumora::CrossPromo::WaterfallSource::CrossPromoWaterfallSource;
using Lumora::CrossPromo::WaterfallSource::CrossPromoWaterfallSourceUtils;
using Lumora::CrossPromo::WaterfallSource::NetworkHandler;
using Lumora::CrossPromo::WaterfallSource::QueueAsset;
using Lumora::CrossPromo::WaterfallSource::QueueItem;
using Lumora::Privacy::ConsentStatus;
using Lumora::Privacy::ConsentType;

// The identifier expected in a query when consent is denied, or when a queue is asked before
// consent is known.
constexpr const char* kZeros = "00000000-0000-0000-0000-000000000000";
// Has to equal what CacheFileName gives for "offline"; otherwise the stored answer would be
// written where the source does not look.
constexpr const char* kCacheFile = "cross-promo-offline-cached-response.json";

// The framework with its consent and identifier services, the campaign
// source pointed at the loopback server; frames wait for answers on the wire.
class WaterfallSourceTest : public SdkTesting::PublisherSdkFixture {
protected:
    // The sourceNode text is pasted into the source's own JSON object right after customServerUrl,
    // so it must begin with a comma and must not end with one. The tracking host is set to the
    // loopback address as well. The ten frames pumped at the end are enough for the first queries
    // to be sent and answered.
    void BootSource(const std::string& sourceNode = {}) {
        BootSdks(R"("CrossPromo":{"trackingHosts":["127.0.0.1"]},)"
                 R"("CrossPromoWaterfallSourceConfigNode":{"useProductionServer":false,"customServerUrl":")" +
                 server.Url() + "\"" + sourceNode + "}");
        Pump();
    }
    // Requests are awaited on both sides of the frame: before it, so that the frame sees the
    // finished answers, and after it, because the frame itself may have sent new ones. The bridge
    // is drained first, since what it delivers can also lead to a query.
    void Pump(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            bridge().WaitUntilIdle();
            AwaitAnswers();
            world->StepFrame();
            AwaitAnswers();
        }
    }
    // Waits in real time but steps the world by zero seconds, so a slow answer does not use up
    // game time such as a retry delay. After twenty seconds it gives up without failing, and the
    // caller's expectations then show what is missing.
    void AwaitAnswers() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (NetworkHandler::RequestsInFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            world->Step(0.0f);
        }
    }
    // The simulated result has to be set before the consent is asked for, because asking is what
    // reads it out. The frames afterwards let the status reach the source and a resulting query
    // reach the server.
    void Consent(ConsentStatus status) {
        AdvertisingIdWillBe(status);
        Ask(ConsentType::AdvertisingIdentifier);
        Pump();
    }
    // The identifier of each query for the queue, in order.
    std::vector<std::string> Idfas(const std::string& queue) const {
        // A body without "idfa" yields "?", which matches no expected identifier, so a missing
        // field fails the comparison instead of being skipped. A body that is not JSON throws.
        std::vector<std::string> ids;
        for (const auto& hit : server.QueueHits(queue)) ids.push_back(nlohmann::json::parse(hit.body).value("idfa", "?"));
        return ids;
    }
    std::shared_ptr<CrossPromoService> service() const { return Core::GetService<CrossPromoService>(); }
    // The names of the interstitial campaigns of a placement.
    std::vector<std::string> Interstitials(const std::string& placement) const {
        std::vector<std::string> names;
        // The queue can be null for a placement that has none; the loop then does not run and the
        // result is an empty list. A campaign without a name counts as an empty string, so the
        // list keeps one entry per queued campaign.
        auto* queue = static_cast<AdUnitControllerBase&>(service()->GetAdUnitController(AdUnit::Interstitial)).Queue(placement);
        for (int i = 0; queue && i < queue->Size(); ++i) names.push_back(queue->At(i)->name.value_or(""));
        return names;
    }
    std::filesystem::path CacheFile() const { return world->paths().PersistentDataPath() / kCacheFile; }
    // The answer contains the server's own addresses, so two calls with the same name give the
    // same text while the server keeps its address. The offline test relies on this when it
    // compares the stored file with a newly built answer.
    std::string Campaign(const std::string& name) const {
        return Tests::InterstitialCampaignAnswer(name, server.Url("/c/page.html"), server.Url("/c/clip.mp4"));
    }

    Tests::CrossPromoServer server;
};

TEST_F(WaterfallSourceTest, TheDefaultQueueWaitsForTheAdvertisingIdentifierConsent) {
    BootSource();
    EXPECT_EQ(Idfas("offline"), std::vector<std::string>{kZeros}) << "named queues never wait";
    EXPECT_TRUE(Idfas("default").empty());
    EXPECT_TRUE(log.Contains("Waiting for advertising identifier consent resolution"));

    // The first resolved status releases the waiting query, which now carries the real identifier.
    Consent(ConsentStatus::Granted);
    EXPECT_EQ(Idfas("default"), std::vector<std::string>{"ad-id-1"});

    // A changed status asks the queue again, so the list grows to two entries: the earlier
    // "ad-id-1" and the one without the identifier.
    Consent(ConsentStatus::Denied);
    EXPECT_EQ(Idfas("default"), (std::vector<std::string>{"ad-id-1", kZeros}));
    EXPECT_EQ(service()->CachedAdvertisingId(), kZeros) << "the tracking macros lose the identifier too";

    // Clearing the log leaves just the lines written by the repeated denial. The status stays the
    // same, so the query count must remain at two and the change must not be processed.
    log.Clear();
    Consent(ConsentStatus::Denied);
    EXPECT_EQ(Idfas("default").size(), 2u);
    EXPECT_FALSE(log.Contains("[CPWaterfallSource] Processing consent status change"));
    EXPECT_TRUE(log.Contains("[CPWaterfallSource] consent status not actually changed"));

    // Detached from consent once de-initialised.
    service()->Deinitialize();
    Consent(ConsentStatus::Granted);
    EXPECT_EQ(Idfas("default").size(), 2u);
}

TEST_F(WaterfallSourceTest, BannersAloneNeverAskForTheDefaultQueue) {
    // With these four kinds switched off, banners are what is left to ask for. Even granted
    // consent must not bring a default query then, while the offline queue is still asked once,
    // with "banner" as its single ad unit.
    BootSource(R"(,"queryForEmbeddedSquare":false,"queryForInterstitials":false,"queryForRewarded":false,)"
               R"("queryForInteractiveIcons":false)");
    Consent(ConsentStatus::Granted);
    EXPECT_TRUE(Idfas("default").empty());
    const auto offline = server.QueueHits("offline");
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(offline[0].body)["adUnits"], nlohmann::json::parse(R"(["banner"])"));
}

// One scripted exchange with the server. A case that leaves both flags false expects the stored
// campaign to survive the answer.
struct OfflineAnswerCase {
    // Also becomes the test's name suffix, for which GoogleTest accepts letters, digits and
    // underscores and needs a different value per case.
    const char* name;
    std::vector<Answer> answers;  // "{FRESH}" in a body stands for a valid answer
    bool portClosed = false;
    bool fresh = false;  // the new answer is used and stored
};

class WaterfallSourceAnswerTest : public WaterfallSourceTest, public ::testing::WithParamInterface<OfflineAnswerCase> {};

TEST_P(WaterfallSourceAnswerTest, TheOfflineQueueKeepsItsStoredCampaignsUnlessAnAnswerHoldsNewOnes) {
    const OfflineAnswerCase& c = GetParam();
    const std::string stored = Campaign("Stored");
    // The stored answer must be on disk before BootSource, which already pumps frames and so would
    // ask the queue too early. The directory may not exist yet in a new world, and opening the
    // file would then fail silently.
    std::filesystem::create_directories(CacheFile().parent_path());
    { std::ofstream(CacheFile()) << stored; }
    // The parameter is shared and const, so the placeholder is replaced in a copy. The table
    // itself is built before there is a server, which is why it cannot hold the real addresses.
    std::vector<Answer> answers = c.answers;
    for (Answer& answer : answers)
        if (answer.body == "{FRESH}") answer.body = Campaign("Fresh");
    server.ScriptQueue("offline", answers);
    server.Creative("page.html", {Tests::CrossPromoServer::HostPage()});
    server.Creative("clip.mp4", {Tests::CrossPromoServer::Clip()});
    // Stopped after the scripts and the stored file are made, since both need the server's
    // address. The source is still given that address at boot and finds nobody listening.
    if (c.portClosed) server.Stop();

    BootSource();
    Pump(90);  // a retry after a server error comes half a second later
    EXPECT_EQ(Interstitials("offline"), std::vector<std::string>{c.fresh ? "Fresh" : "Stored"});
    std::ifstream file(CacheFile());
    const std::string kept((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The comparison is on the exact text, so the source has to store the answer as received and
    // not write the parsed JSON out again. A rejected answer must leave the old file untouched.
    EXPECT_EQ(kept, c.fresh ? Campaign("Fresh") : stored);
    // A temporary file left beside the cache would mean that a write was started and not finished.
    EXPECT_FALSE(std::filesystem::exists(CacheFile().string() + ".tmp"));
    // Offline means that no connection came about. A 404, a 500 or an unreadable body still proves
    // that the server was reached, so those cases expect false.
    EXPECT_EQ(NetworkHandler::Offline(), c.portClosed);
    // Holds in every case of the table: a failed query must not keep the source from finishing its
    // start.
    EXPECT_TRUE(service()->WaterfallsSource()->IsInitialized());
    // The creatives' transfers end before the framework goes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (service()->AssetsDownloadManager().ActiveDownloads() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        world->Step(0.0f);
    }
}

// "ServerErrorThenValid" scripts two answers, so the 500 is followed by a retry that receives the
// fresh campaign. "PortClosed" carries a valid answer too, but the server is stopped before boot,
// so the stored campaign is expected.
INSTANTIATE_TEST_SUITE_P(
    Answers, WaterfallSourceAnswerTest,
    ::testing::Values(OfflineAnswerCase{"Valid", {Answer::Of(200, "{FRESH}")}, false, true},
                      OfflineAnswerCase{"EmptyBody", {Answer::Of(200, "")}},
                      OfflineAnswerCase{"BrokenJson", {Answer::Of(200, "{\"queues\":[")}},
                      OfflineAnswerCase{"HtmlPage", {Answer::Of(200, "<html><body>Sign in</body></html>", "text/html")}},
                      OfflineAnswerCase{"NoCampaigns", {Answer::Of(200, R"({"productId":"com.restaurant.idle","queues":[]})")}},
                      OfflineAnswerCase{"NoContent", {Answer::Of(204)}},
                      OfflineAnswerCase{"NotFound", {Answer::Of(404, "missing")}},
                      OfflineAnswerCase{"ServerErrorThenValid", {Answer::Of(500, "busy"), Answer::Of(200, "{FRESH}")}, false, true},
                      OfflineAnswerCase{"PortClosed", {Answer::Of(200, "{FRESH}")}, true}),
    [](const ::testing::TestParamInfo<OfflineAnswerCase>& info) { return std::string(info.param.name); });

TEST_F(WaterfallSourceTest, TheStorePlatformAndClickTargetsOfThisInstallation) {
    BootSource();
    using Runtime = Platform::ApplicationInfo::RuntimePlatform;
    using Node = Lumora::CrossPromo::WaterfallSource::CrossPromoWaterfallSourceConfigNode;
    using Store = Lumora::CrossPromo::WaterfallSource::EmulatedStore;
    struct Case {
        const char* name;
        Runtime runtime;
        bool editor, development, emulate;
        Store store;
        const char* installer;
        const char* platform;
        std::vector<std::string> targets;
    };
    // Emulation counts in the editor and in development builds: the first row asks for Samsung on
    // a plain device build and still gets "android". Without emulation the installer decides on
    // Android, where the Amazon one gives "amazon" while the Samsung one stays "android".
    const Case cases[] = {
        {"a device build", Runtime::Android, false, false, true, Store::SamsungGalaxy, "", "android", {"android", "web"}},
        {"installed from Amazon", Runtime::Android, false, false, false, Store::GooglePlay, "com.amazon.venezia", "amazon",
         {"android", "amazon", "web"}},
        {"installed from Samsung", Runtime::Android, false, false, false, Store::GooglePlay,
         "com.sec.android.app.samsungapps", "android", {"android", "web"}},
        {"an iPhone", Runtime::IPhone, false, false, false, Store::GooglePlay, "", "ios", {"ios", "web"}},
        {"the editor emulating Samsung", Runtime::Other, true, false, true, Store::SamsungGalaxy, "", "samsung",
         {"android", "samsung", "web"}},
        {"a development build emulating Amazon", Runtime::Android, false, true, true, Store::AmazonApps, "", "amazon",
         {"android", "amazon", "web"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These values are changed after the source has booted, so the functions under test have
        // to read them on every call; a platform remembered from the boot would fail from the
        // second differing row on.
        auto& application = world->GetSystem<Platform::ApplicationInfo>();
        application.SetRuntimePlatform(c.runtime);
        application.SetIsEditor(c.editor);
        application.SetDevelopmentBuild(c.development);
        world->device().SetInstallerName(c.installer);
        Node node;
        node.emulateTargetStore = c.emulate;
        node.emulatedTargetStore = c.store;
        EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetPlatformID(&node), c.platform);
        // GetSupportedClickTargets takes no node and cannot see the emulation set on this local
        // one, so the targets are compared just for the rows without emulation.
        if (!c.emulate) {
            EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetSupportedClickTargets(), c.targets);
        }
    }
    // The last row leaves a development build behind, so emulation is still in force here, and the
    // store number 7 has to throw instead of falling back to some platform.
    Node bad;
    bad.emulateTargetStore = true;
    bad.emulatedTargetStore = static_cast<Store>(7);
    EXPECT_THROW(CrossPromoWaterfallSourceUtils::GetPlatformID(&bad), std::invalid_argument);
}

TEST(WaterfallSourceOrientationTest, LandscapeByScreenThenOrientationThenDevice) {
    using Screen = Engine::ScreenOrientation;
    using Held = Engine::DeviceOrientation;
    struct Case {
        int width, height;
        Screen screen;
        Held held;
        bool landscape;
    };
    // The rows go down the order of precedence. 1080x1920 is portrait although both orientations
    // say landscape. At 1000x1000 the size decides nothing, so LandscapeRight gives true. With
    // AutoRotation the way the device is held decides: LandscapeLeft gives true, and FaceUp, which
    // tells nothing about it, gives false.
    const Case cases[] = {
        {1080, 1920, Screen::LandscapeLeft, Held::LandscapeLeft, false}, {1920, 1080, Screen::Portrait, Held::Portrait, true},
        {1000, 1000, Screen::LandscapeRight, Held::Portrait, true},      {1000, 1000, Screen::Portrait, Held::LandscapeLeft, false},
        {1000, 1000, Screen::AutoRotation, Held::LandscapeLeft, true},   {1000, 1000, Screen::AutoRotation, Held::FaceUp, false},
    };
    for (const Case& c : cases) {
        Engine::Device device;
        device.SetScreenSize(c.width, c.height);
        device.SetOrientation(c.screen);
        device.SetPhysicalOrientation(c.held);
        EXPECT_EQ(CrossPromoWaterfallSource::IsLandscape(device), c.landscape)
            << c.width << "x" << c.height << " " << static_cast<int>(c.screen) << " " << static_cast<int>(c.held);
    }
}

// One asset of an item: its format, address and split flag.
struct ItemAsset {
    const char* format;
    const char* url;
    bool split = false;
};

// Builds a campaign item with a Google Play target unless told otherwise. The asset list is set
// even when it is empty, so the "no assets" case means an empty list and not a missing one. The
// click targets are written through without being created here, so QueueItem must already come
// with them.
QueueItem WaterfallTestItem(const std::vector<ItemAsset>& assets, bool googlePlay = true, bool amazon = false,
                            const char* utmSource = "") {
    QueueItem item;
    item.productName = "Farm";
    item.productId = "com.farm";
    std::vector<QueueAsset> list;
    for (const ItemAsset& a : assets) {
        QueueAsset asset;
        asset.adUnitFormat = a.format;
        asset.url = a.url;
        asset.isSplitScreen = a.split;
        list.push_back(asset);
    }
    item.assets = list;
    Lumora::CrossPromo::CrossPromoAndroidTarget target;
    target.url = "https://store/farm";
    target.bundleId = "com.farm";
    // Looks at the first character, so utmSource must not be null; an empty text leaves the field
    // as QueueItem made it.
    if (*utmSource) target.utmSource = utmSource;
    if (googlePlay) item.clickTargets->googlePlay = target;
    if (amazon) item.clickTargets->amazonStore = target;
    return item;
}

// Writes each content as "page|clip" with "-" for a missing half, so "h2|-" is a page without a
// clip. The entry's contents must be set, as they are dereferenced unchecked.
std::vector<std::string> WaterfallTestContents(const Lumora::CrossPromo::WaterfallEntry& entry) {
    std::vector<std::string> out;
    for (const Content& content : *entry.contents)
        out.push_back((content.HtmlAsset() ? content.HtmlAsset()->RemoteUri : "-") + "|" +
                      (content.VideoAsset() ? content.VideoAsset()->RemoteUri : "-"));
    return out;
}

TEST(WaterfallSourceConversionTest, ContentsStoreTargetAndSkippedItems) {
    using Facts = CrossPromoWaterfallSource::ConversionFacts;
    // The facts are the landscape flag, the platform and the address of a frame page. Banners and
    // icons bring no page of their own, so the frame page appears as their first half in the
    // table.
    const Facts portrait{false, "android", "https://host/frame.html"};
    const Facts landscape{true, "android", "https://host/frame.html"};
    struct Case {
        const char* name;
        QueueItem item;
        AdUnit unit;
        Facts facts;
        std::optional<std::vector<std::string>> contents;  // nothing: the item is skipped
    };
    // In landscape, "hl" wins over "h", while the portrait clip "v" is used because there is no
    // landscape one. With split pages h1 and h2 and one clip, h1 appears twice, first with the
    // clip and then alone, followed by h2 alone. An "sd" banner is dropped as soon as HD ones are
    // there.
    const Case cases[] = {
        {"landscape pages with portrait clips",
         WaterfallTestItem({{"htmlInterstitialFormatLandscape", "hl"}, {"htmlInterstitialFormat", "h"},
                            {"videoInterstitialFormat", "v"}}),
         AdUnit::Interstitial, landscape, std::vector<std::string>{"hl|v"}},
        {"portrait ignores landscape assets",
         WaterfallTestItem({{"htmlRewardedFormatLandscape", "hl"}, {"htmlRewardedFormat", "h"}, {"videoRewardedFormat", "v"},
                            {"videoRewardedFormatLandscape", "vl"}}),
         AdUnit::Rewarded, portrait, std::vector<std::string>{"h|v"}},
        {"a split second page stands alone",
         WaterfallTestItem({{"htmlInterstitialFormat", "h1"}, {"htmlInterstitialFormat", "h2", true},
                            {"videoInterstitialFormat", "v"}}),
         AdUnit::Interstitial, portrait, std::vector<std::string>{"h1|v", "h2|-"}},
        {"two split pages and one clip",
         WaterfallTestItem({{"htmlInterstitialFormat", "h1", true}, {"htmlInterstitialFormat", "h2", true},
                            {"videoInterstitialFormat", "v"}}),
         AdUnit::Interstitial, portrait, std::vector<std::string>{"h1|v", "h1|-", "h2|-"}},
        {"HD banners only when both sizes come",
         WaterfallTestItem({{"sdBannerFormat", "sd"}, {"hdBannerFormat", "hd1"}, {"hdBannerFormat", "hd2"}}), AdUnit::Banner,
         portrait, std::vector<std::string>{"https://host/frame.html|hd1", "https://host/frame.html|hd2"}},
        {"small icons when there are no big ones", WaterfallTestItem({{"smallInteractiveIconsFormat", "s"}}),
         AdUnit::InteractiveIcon, portrait, std::vector<std::string>{"https://host/frame.html|s"}},
        {"embedded clips", WaterfallTestItem({{"hdEmbeddedFormat", "e"}, {"videoInterstitialFormat", "v"}}),
         AdUnit::EmbeddedSquare, portrait, std::vector<std::string>{"-|e"}},
        {"a page without clip is no content", WaterfallTestItem({{"htmlInterstitialFormat", "h"}}), AdUnit::Interstitial,
         portrait, std::nullopt},
        {"no assets", WaterfallTestItem({}), AdUnit::Rewarded, portrait, std::nullopt},
        {"no click target", WaterfallTestItem({{"hdEmbeddedFormat", "e"}}, false), AdUnit::EmbeddedSquare, portrait,
         std::nullopt},
        {"an asset without address", WaterfallTestItem({{"hdEmbeddedFormat", ""}}), AdUnit::EmbeddedSquare, portrait,
         std::nullopt},
        {"More Games has no contents", WaterfallTestItem({{"hdEmbeddedFormat", "e"}}), AdUnit::MoreGames, portrait,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = CrossPromoWaterfallSource::ConvertToWaterfallEntry(&c.item, c.unit, "w-1", "lobby", c.facts);
        // Stops when one side has a value and the other does not, so after the next line both can
        // be dereferenced.
        ASSERT_EQ(entry.has_value(), c.contents.has_value());
        if (!entry) continue;
        EXPECT_EQ(WaterfallTestContents(*entry), *c.contents);
        EXPECT_EQ(entry->targetPlacement, "lobby");
        EXPECT_EQ(entry->campaignId, "w-1");
    }
    EXPECT_EQ(CrossPromoWaterfallSource::ConvertToWaterfallEntry(nullptr, AdUnit::Banner, "w", "q", portrait), std::nullopt);

    // The store target by platform; an empty source becomes the default.
    struct TargetCase {
        const char* platform;
        bool googlePlay, amazon;
        const char* utm;
        const char* vendor;
        const char* expectedUtm;
    };
    // The platform picks its own store if the item has a target for it: "amazon" with both targets
    // gives the Amazon vendor. Without one, as in the last two rows, the Google Play target is
    // used.
    const TargetCase targets[] = {
        {"android", true, true, "", "com.android.vending", "vantor_crosspromo"},
        {"amazon", true, true, "promo", "com.amazon.venezia", "promo"},
        {"amazon", true, false, "", "com.android.vending", "vantor_crosspromo"},
        {"samsung", true, false, "", "com.android.vending", "vantor_crosspromo"},
    };
    for (const TargetCase& t : targets) {
        SCOPED_TRACE(std::string(t.platform) + (t.amazon ? " with Amazon" : ""));
        const QueueItem item = WaterfallTestItem({{"hdEmbeddedFormat", "e"}}, t.googlePlay, t.amazon, t.utm);
        const auto entry = CrossPromoWaterfallSource::ConvertToWaterfallEntry(&item, AdUnit::EmbeddedSquare, "w", "q",
                                                                             Facts{false, t.platform, ""});
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->vendorBundleId, t.vendor);
        EXPECT_EQ(entry->utmSource, t.expectedUtm);
        EXPECT_EQ(entry->bundleId, "com.farm");
        EXPECT_EQ(entry->mediaType, "app");
    }
}

// Checks that a missing consent service is not waited for: the default queue is asked right away.
TEST(WaterfallSourceAloneTest, WithoutAConsentServiceTheDefaultQueueIsAskedAtOnceWithZeros) {
    Engine::Testing::LogCapture log;
    Tests::CrossPromoServer server;
    // No service starts: neither consent nor identifier is there.
    Tests::CrossPromoWorld framework(R"("servicesFacade":{"initializeCoreAutomatically":false},)"
                                     R"("CrossPromoWaterfallSourceConfigNode":{"useProductionServer":false,)"
                                     R"("customServerUrl":")" + server.Url() + R"("})");
    // Another app's answer: only warned about, still used.
    server.ScriptQueue("default", {Answer::Of(200, Tests::InterstitialCampaignAnswer(
                                                       {Tests::InterstitialCampaignItem("Farm", "https://c/p", "https://c/v")},
                                                       "com.other"))});
    // Declared last, so it is destroyed before the framework and the server it works with.
    CrossPromoWaterfallSource source;
    // The lookup gives no controller for any ad unit, and the source must still become
    // initialised.
    source.Initialize([](AdUnit) { return nullptr; });
    EXPECT_TRUE(log.Contains("Consent Service implementation is not available in project."));
    // Asked for before the source is initialised, with a name that would point outside the cache
    // directory. The query may go out, but the name must not become a file name.
    source.PrepareQueueByName("../escape", true);
    ASSERT_TRUE(framework.RunUntil([&] { return source.IsInitialized(); }, 2.0));
    framework.Advance(0.1);
    // Must stop the test on a wrong count, since the next line reads the first hit without
    // checking.
    ASSERT_EQ(server.QueueHits("default").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(server.QueueHits("default")[0].body)["idfa"], kZeros);
    EXPECT_TRUE(log.Contains("Queue response has a different app id than queried!. Queried: `com.restaurant.idle` Got: `com.other`"));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Could not communicate with Ad Controller"), 1u);
    EXPECT_EQ(server.QueueHits("../escape").size(), 1u) << "asked, but never cached";
    EXPECT_TRUE(log.Contains("Queue name `../escape` cannot name a file"));
    source.Deinitialize();
}

TEST(WaterfallSourceConfigTest, ServerAddressAndQueueFileNames) {
    using Node = Lumora::CrossPromo::WaterfallSource::CrossPromoWaterfallSourceConfigNode;
    // A custom address is taken when it is https, or http to the loopback host as shown here.
    // Plain http to another host, another scheme or an empty text falls back to the production
    // address.
    const std::pair<const char*, const char*> addresses[] = {
        {"https://campaigns.example", "https://campaigns.example"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://campaigns.example", Node::ProductionServerUrl},
        {"ftp://campaigns.example", Node::ProductionServerUrl},
        {"", Node::ProductionServerUrl},
    };
    for (const auto& [custom, used] : addresses) {
        Node node;
        node.useProductionServer = false;
        node.customServerUrl = custom;
        EXPECT_EQ(node.ServiceUrl(), used) << custom;
    }
    EXPECT_EQ(Node().ServiceUrl(), Node::ProductionServerUrl);

    EXPECT_EQ(CrossPromoWaterfallSource::CacheFileName("offline"), "cross-promo-offline-cached-response.json");
    EXPECT_EQ(CrossPromoWaterfallSource::CacheFileName("Lobby_2-b"), "cross-promo-Lobby_2-b-cached-response.json");
    // The queue name becomes part of a file name, so separators, dots, spaces and the empty name
    // are refused, while letters, digits, "_" and "-" pass as in "Lobby_2-b".
    for (const char* name : {"", "../x", "a/b", "a b", "a.json"})
        EXPECT_EQ(CrossPromoWaterfallSource::CacheFileName(name), "") << name;
}

}  // namespace WaterfallSourceTesting
