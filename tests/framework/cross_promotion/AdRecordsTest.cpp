/*
 * Checks the records that carry an ad from its waterfall entry to the screen. A creative is first
 * judged valid or not, an entry is then turned into ad data with fall-backs for what it lacks, and
 * that data finally becomes the record of a displayed ad, from which views are made. The tests
 * build each record in memory and look at derived values: addresses, readiness, tracking
 * parameters and the printed text. The last group also shows which state the views of one
 * displayed ad share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/cross_promotion/queue_data/AdData.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "tests/framework/cross_promotion/FakeQueueHost.h"
#include "tests/support/CrossPromoWorld.h"

// A named namespace: its using-directive stays out of the other files of a unity batch.
namespace AdRecordsTesting {

using namespace CrossPromoTesting;

// The two flags decide whether an asset exists at all, and an address counts only if its flag is
// set. A missing asset and an asset with an empty address are different inputs: a file is valid
// without any page, but not beside a page whose address is empty.
struct ValidityCase {
    const char* name;
    bool hasHost;
    std::string hostUrl;
    bool split;
    bool hasVideo;
    std::string videoUrl;
    bool valid;
};

class ContentValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ContentValidityTest, DecidesWhetherTheSourceKeepsTheCreative) {
    const ValidityCase& c = GetParam();
    // A side that the case leaves out stays null and is passed to Content as null.
    std::shared_ptr<Asset> host, video;
    if (c.hasHost) host = std::make_shared<Asset>(c.hostUrl, AssetInfo{"html", "h", "h.html", "1", c.split});
    if (c.hasVideo) video = std::make_shared<Asset>(c.videoUrl);
    EXPECT_EQ(Content(host, video).IsValid(), c.valid);
}

// Together the cases fix the rule: a split page needs only its own address, an ordinary page also
// needs a file, and a file may stand alone. An empty address on an existing asset makes the
// creative invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentValidityTest,
    ::testing::Values(ValidityCase{"SplitPageWithoutFile", true, "p.html", true, false, "", true},
                      ValidityCase{"SplitPageWithoutAddress", true, "", true, true, "v.mp4", false},
                      ValidityCase{"PageWithoutFile", true, "p.html", false, false, "", false},
                      ValidityCase{"FileWithoutAddress", false, "", false, true, "", false},
                      ValidityCase{"PageAndFile", true, "p.html", false, true, "v.mp4", true},
                      ValidityCase{"FileAlone", false, "", false, true, "v.mp4", true},
                      ValidityCase{"PageWithoutAddressAndFile", true, "", false, true, "v.mp4", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentTest, AnEmptyCreativeIsInvalidAndBothKeysAreAlwaysStored) {
    EXPECT_FALSE(Content().IsValid());
    // The page is null, yet its key is still stored, hence a size of 2. RemoteAssets lists only
    // the side that has an address.
    const Content content(nullptr, std::make_shared<Asset>("v.mp4"));
    EXPECT_EQ(content.Assets.size(), 2u);
    EXPECT_EQ(content.Assets.count("Html"), 1u);
    EXPECT_EQ(content.RemoteAssets(), (std::map<std::string, std::string>{{"video", "v.mp4"}}));
}

TEST(AdDataTest, AnEntryWithoutCreativesMakesOneFromItsAddresses) {
    WaterfallEntry entry;
    entry.internalId = "com.other.game";
    entry.hostAssetUrl = "https://cdn/host.html";
    // Only an image is given, so the single creative has a page but no video, and the content
    // address is absent rather than empty.
    entry.contentAssetsUrl = std::map<std::string, std::string>{{"image", "https://cdn/pic.png"}};
    // An empty store id is replaced by that of Google Play, and the Banner unit set next comes out
    // as EmbeddedSquare.
    entry.vendorBundleId = "";
    entry.adUnit = AdUnit::Banner;
    entry.clickUrls = std::vector<std::string>{"https://t/click"};
    auto ad = AdData::FromWaterfallEntry(entry);
    ASSERT_EQ(ad->contents.size(), 1u);
    EXPECT_EQ(ad->remoteHostAssetUrl(), "https://cdn/host.html");
    EXPECT_EQ(ad->remoteContentAssetUrl(), std::nullopt);
    EXPECT_EQ(ad->vendorBundleId, "com.android.vending");
    EXPECT_EQ(ad->adUnit, AdUnit::EmbeddedSquare);
    EXPECT_EQ(ad->AdditionalAssetParams(), "");
    EXPECT_EQ(ad->ClickUrls(), std::vector<std::string>{"https://t/click"});

    // With this the addresses could supply a complete creative of their own, so finding exactly
    // two contents shows that explicit contents win and nothing is added to them.
    entry.contentAssetsUrl->emplace("video", "https://cdn/clip.mp4");
    entry.contents = std::vector<Content>{MakeContent({"", "https://cdn/a.mp4"}), MakeContent({"", "https://cdn/b.mp4"})};
    ad = AdData::FromWaterfallEntry(entry);
    ASSERT_EQ(ad->contents.size(), 2u) << "the addresses are a fall-back only";
    // Starts with the index before any rotation; two rotations over two creatives then give 0, 1,
    // 0, which includes the wrap.
    std::vector<int> indices{ad->ContentIndex()};
    for (int i = 0; i < 2; ++i) {
        ad->RotateContent();
        indices.push_back(ad->ContentIndex());
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 0}));
}

TEST(AdDataTest, ReadinessCountsOnlyAssetsWithAnAddress) {
    WaterfallEntry entry;
    auto ad = AdData::FromWaterfallEntry(entry);
    EXPECT_FALSE(ad->HostAssetReady()) << "no current creative";
    EXPECT_FALSE(ad->ContentAssetReady());
    // A page without a file: the absent file counts as ready, while the page has an address but no
    // local copy and so does not.
    entry.contents = std::vector<Content>{MakeContent({"p.html", ""})};
    ad = AdData::FromWaterfallEntry(entry);
    EXPECT_TRUE(ad->ContentAssetReady()) << "an absent asset";
    EXPECT_FALSE(ad->HostAssetReady());
    // Only the local path changes here, and it alone turns the page from not ready to ready.
    ad->contents[0].HtmlAsset()->SetLocalUri("/cache/p.html");
    EXPECT_TRUE(ad->HostAssetReady());
}

class DisplayedAdInfoTest : public ::testing::Test {
protected:
    // The id "a1" and name "clip.mp4" put on the video are what later appear as af_ad_id and
    // af_ad. The impression address holds a token, so the tests can tell where it is replaced.
    std::shared_ptr<AdData> MakeAd() {
        auto entry = MakeEntry("com.other.game", "default", {{"", "https://cdn/clip.mp4"}});
        (*entry.contents)[0].VideoAsset()->assetInfo = AssetInfo{"video", "a1", "clip.mp4", "10", false};
        entry.impressionUrls = std::vector<std::string>{"https://t/imp?c={CAMPAIGN_ID}"};
        return AdData::FromWaterfallEntry(entry);
    }

    Engine::Testing::LogCapture log;
    Tests::CrossPromoWorld framework;
    FakeQueueHost host;
};

TEST_F(DisplayedAdInfoTest, ViewsKeepTheirOwnFlagsAndShareTheTrackingEvents) {
    const auto info = DisplayedAdInfo::FromAdData(MakeAd(), "menu", host);
    auto first = info.AsAdInfo();
    auto second = info.AsAdInfo();
    // The clicked flag belongs to one view: neither the second view nor the record it came from
    // sees it. The set changed next is seen by both views.
    first->SetAlreadyClicked(true);
    first->AlreadyClickedSplit().insert("com.split.one");
    EXPECT_FALSE(second->AlreadyClicked());
    EXPECT_FALSE(info.alreadyClicked);
    EXPECT_EQ(second->AlreadyClickedSplit().count("com.split.one"), 1u) << "the set is shared";
    ASSERT_NE(first->TrackingEvents(), nullptr);
    // Added through the first view and read through the second. The address is put together in
    // order: the token becomes c-com.other.game, the asset's parameters follow, and af_sub3 comes
    // last.
    first->TrackingEvents()->AddParameter("af_sub3", "waterfall");
    EXPECT_EQ(second->Impressions(), std::vector<std::string>{"https://t/imp?c=c-com.other.game&af_ad_id=a1&af_ad=clip.mp4"
                                                              "&af_sub3=waterfall"});
    // The parameter added through a view does not reach the record's own text.
    EXPECT_EQ(info.additionalAssetParams, "&af_ad_id=a1&af_ad=clip.mp4");
    EXPECT_EQ(second->PlacementIdentifier(), "menu");
}

TEST_F(DisplayedAdInfoTest, ToStringWritesAbsentValuesAsNullAndListsInBrackets) {
    const std::string text = DisplayedAdInfo::FromAdData(MakeAd(), "menu", host).ToString();
    EXPECT_NE(text.find("webUrl: (null), "), std::string::npos) << text;
    // The printed address already has the asset's parameters, but its token is still unreplaced,
    // unlike in a view's impressions.
    EXPECT_NE(text.find("impressionTrackingUrls [ https://t/imp?c={CAMPAIGN_ID}&af_ad_id=a1&af_ad=clip.mp4], "),
              std::string::npos)
        << text;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text without scanning the rest.
    EXPECT_EQ(text.rfind("placementIdentifier: menu, ", 0), 0u) << text;
    EXPECT_NE(text.find("vendorBundleId: com.android.vending, "), std::string::npos) << text;
}

}  // namespace AdRecordsTesting
