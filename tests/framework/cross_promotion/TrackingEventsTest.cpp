/*
 * Checks how tracking addresses are built from an ad and how impressions are sent to them.
 * TrackingEvents fills the macros of an address with percent-encoded values and appends the
 * creative's parameters, then those added later; the parameterized cases compare the whole
 * resulting address. The impression tests reuse the same ad and world, add a loopback server, and
 * judge DefaultImpressionTarget by the requests that the server received.
 */
#include "framework/modules/cross_promotion/tracking/TrackingEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/LogCapture.h"
#include "framework/modules/application_metadata/IApplicationMetadataService.h"
#include "framework/modules/cross_promotion/android/TrackingEventsAndroid.h"
#include "framework/modules/cross_promotion/queue_data/AdData.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion/tracking/DefaultImpressionTarget.h"
#include "tests/framework/cross_promotion/FakeQueueHost.h"
#include "tests/support/CrossPromoServer.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace TrackingEventsTesting {

using namespace CrossPromoTesting;
using Lumora::CrossPromo::Android::TrackingEventsAndroid;

// With info, the creative's parameters have values; without info they are present but empty; with
// no video they are left out.
enum class CreativeKind { VideoWithInfo, VideoWithoutInfo, NoVideo };

struct TrackingCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string address;
    CreativeKind creative;
    std::vector<std::pair<std::string, std::string>> added;  // parameters added later, in order
    bool withFramework;                                      // false: no metadata service, no device
    std::string expected;
};

// TEST_F tests below use this fixture too; they have no parameter and must not call GetParam.
class TrackingEventsTest : public ::testing::TestWithParam<TrackingCase> {
protected:
    // The spaces and the slash in these values make the encoding visible: "Pixel 7 Pro" must come
    // out as Pixel%207%20Pro.
    TrackingEventsTest() {
        framework.world.device().SetDeviceModel("Pixel 7 Pro");
        framework.world.device().SetOperatingSystem("Android OS 14 / API-34");
        host.advertisingId = "a1b2c3d4-1111-2222-3333-444455556666";
    }

    static std::shared_ptr<AdData> MakeTrackedAd(CreativeKind kind) {
        // An empty second name gives the creative no video.
        auto entry = MakeEntry("com.other.game", "default", {{"p.html", kind == CreativeKind::NoVideo ? "" : "v.mp4"}});
        entry.campaignId = "c-1";
        entry.creativeName = "spring";
        // a1 comes out as af_ad_id, and "clip 1.mp4", encoded, as af_ad.
        if (kind == CreativeKind::VideoWithInfo)
            (*entry.contents)[0].VideoAsset()->assetInfo = AssetInfo{"video", "a1", "clip 1.mp4", "10", false};
        return AdData::FromWaterfallEntry(entry);
    }

    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    FakeQueueHost host;
};

TEST_P(TrackingEventsTest, BuildsTheRequestedAddress) {
    const TrackingCase& c = GetParam();
    TrackingEventsAndroid events(MakeTrackedAd(c.creative), &host);
    for (const auto& [key, value] : c.added) events.AddParameter(key, value);
    // Taken down after `events` is built and before the address is asked for: the empty s= and m=
    // show that the app identifier and the model are looked up when ProcessUrls runs.
    if (!c.withFramework) Core::TearDown();
    EXPECT_EQ(events.ProcessUrls({c.address}), std::vector<std::string>{c.expected});
}

// A repeated key overwrites the value in place: k=1, j=2, then k="3 4" gives k=3%204&j=2. The tail
// starts with ? when the address has no query and with & when it has one, and it goes in before a
// # fragment.
INSTANTIATE_TEST_SUITE_P(
    Addresses, TrackingEventsTest,
    ::testing::Values(
        TrackingCase{"MacrosAreEncodedAndTheCreativeParametersFollow", "https://t/c?cid={CAMPAIGN_ID}&m={DEVICE_MODEL}",
                     CreativeKind::VideoWithInfo, {}, true,
                     "https://t/c?cid=c-1&m=Pixel%207%20Pro&af_ad_id=a1&af_ad=clip%201.mp4"},
        TrackingCase{"AVideoWithoutInfoGivesEmptyParameters", "https://t/c?x=1", CreativeKind::VideoWithoutInfo, {}, true,
                     "https://t/c?x=1&af_ad_id=&af_ad="},
        TrackingCase{"NoVideoGivesOnlyLaterParameters", "https://t/c?n={CREATIVE_NAME}", CreativeKind::NoVideo,
                     {{"af_sub3", "waterfall"}}, true, "https://t/c?n=spring&af_sub3=waterfall"},
        TrackingCase{"AParameterSetTwiceKeepsItsPlaceAndTheLastValue", "https://t/c?x=1", CreativeKind::NoVideo,
                     {{"k", "1"}, {"j", "2"}, {"k", "3 4"}}, true, "https://t/c?x=1&k=3%204&j=2"},
        TrackingCase{"WithoutTheFrameworkTheAppAndModelMacrosGo", "https://t/c?s={SOURCE_APP_ID}&m={DEVICE_MODEL}",
                     CreativeKind::NoVideo, {}, false, "https://t/c?s=&m="},
        TrackingCase{"AnAddressWithoutQueryGetsAQuestionMark", "https://h/imp", CreativeKind::VideoWithInfo, {}, true,
                     "https://h/imp?af_ad_id=a1&af_ad=clip%201.mp4"},
        TrackingCase{"TheTailGoesBeforeAFragment", "https://h/imp#top", CreativeKind::NoVideo, {{"k", "v"}}, true,
                     "https://h/imp?k=v#top"},
        TrackingCase{"AndroidMacros", "https://t/c?g={GAID}&os={OS_VERSION}&r={REGION}", CreativeKind::NoVideo, {}, true,
                     "https://t/c?g=a1b2c3d4-1111-2222-3333-444455556666&os=Android%20OS%2014%20%2F%20API-34&r=US"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackingEventsTest, TheSourceAppMacroIsTheStoreIdentifier) {
    auto metadata = Core::GetService<Lumora::Metadata::IApplicationMetadataService>();
    ASSERT_NE(metadata, nullptr);
    TrackingEvents events(MakeTrackedAd(CreativeKind::NoVideo), &host);
    EXPECT_EQ(events.ProcessUrls({"https://t/c?s={SOURCE_APP_ID}"}),
              std::vector<std::string>{"https://t/c?s=" + metadata->StoreApplicationIdentifier()});
    // Guards the comparison above, which would also pass with an empty identifier if the macro
    // were merely dropped.
    EXPECT_FALSE(metadata->StoreApplicationIdentifier().empty());
}

class ImpressionTargetTest : public TrackingEventsTest {
protected:
    template <class T>
    std::optional<T> Run(const Engine::Task<T>& task) {
        framework.RunUntil([&] { return task.IsCompleted(); }, 120.0);
        if (!task.IsCompleted()) return std::nullopt;
        return task.Result();
    }
    // The addresses go in raw, with their macros; {CAMPAIGN_ID} has become c-1 by the time the
    // server sees the request.
    std::shared_ptr<IAdInfo> InfoWithImpressions(std::vector<std::string> urls) {
        auto ad = MakeTrackedAd(CreativeKind::NoVideo);
        ad->impressionUrlsRaw = std::move(urls);
        return DisplayedAdInfo::FromAdData(ad, "default", host).AsAdInfo();
    }

    Tests::CrossPromoServer server;
    DefaultImpressionTarget target;
};

TEST_F(ImpressionTargetTest, EveryAddressIsRequestedOnceAndAnySuccessCounts) {
    server.Script("/t/2", {Tests::CrossPromoServer::Answer::Of(404, "gone")});
    auto info = InfoWithImpressions({server.Url("/t/1?c={CAMPAIGN_ID}"), "", server.Url("/t/2"), server.Url("/t/3")});
    // True although /t/2 answers 404, because one delivered address is enough.
    EXPECT_EQ(Run(target.ExecuteImpression(AdUnit::Interstitial, info)), true);
    EXPECT_EQ(server.Hits("/t/1"), 1);
    EXPECT_EQ(server.HitsOf("/t/1").at(0).query, "c=c-1");
    EXPECT_EQ(server.Hits("/t/2"), 1);
    EXPECT_EQ(server.Hits("/t/3"), 1);
    EXPECT_EQ(server.TotalHits(), 3) << "the empty address is skipped";
    // Logged once for the call and not once for each address; the failure line below comes from
    // /t/2 alone.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "[CP] impression ."), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Log, "[CP] Impression tracking request was failure."), 1u);

    // With its only address failing, the impression as a whole is false.
    server.Script("/t/1", {Tests::CrossPromoServer::Answer::Of(404, "gone")});
    EXPECT_EQ(Run(target.ExecuteImpression(AdUnit::Interstitial, InfoWithImpressions({server.Url("/t/1")}))), false);
}

// The ad info carries no addresses here, so the request can only come from the endpoints passed
// in, and nothing may be appended to their query.
TEST_F(ImpressionTargetTest, TheSplitFormSendsTheEndpointsAsHanded) {
    auto info = InfoWithImpressions({});
    EXPECT_EQ(Run(target.ExecuteImpression(info, {server.Url("/t/split?app=x&k=v")})), true);
    EXPECT_EQ(server.HitsOf("/t/split").at(0).query, "app=x&k=v");
}

}  // namespace TrackingEventsTesting
