/*
 * Pins the JSON form of the cross-promotion records by writing them to text and reading sample
 * answers back. Whole-string comparisons fix the key order and the way unset fields are written.
 * The reading tests fix what a missing key leaves behind, which differs from field to field, and
 * that maps keep the order of the answer. Write and Read go through the fixture and share its one
 * ReflectionUtility, while some records also offer ToString.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallQuery.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallResponse.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/EventPayload.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/SignRequest.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/SignResponse.h"
#include "framework/modules/cross_promotion_interface/model/MoreGamesResponse.h"
#include "framework/modules/json_serializer/Json.h"

namespace {

using namespace Lumora::CrossPromo;
using namespace Lumora::CrossPromo::WaterfallSource;
using Lumora::Serialization::Json::Json;

class CrossPromoRecordsTest : public ::testing::Test {
protected:
    // Serialises through the fixture's ReflectionUtility; the compact text has no spaces, which
    // the exact comparisons rely on.
    template <class T>
    std::string Write(const T& value) const {
        return Json::SerializeToString(value, types);
    }
    // Gives a pointer, which the tests check for null with ASSERT before they read any field.
    template <class T>
    std::shared_ptr<T> Read(const std::string& text) const {
        return Json::DeserializeFromString<T>(text, types);
    }
    // Only some fields are set. The others, such as deviceMemory and userAgent, keep their
    // defaults and show up in the expected text as 0 and null.
    static CrossPromoWaterfallQuery Golden() {
        CrossPromoWaterfallQuery query;
        query.productId = "com.restaurant.idle";
        query.queueName = "default";
        query.userCountry = "DE";
        query.userRegion = "DE";
        query.resolution = CrossPromoScreenResolution{1080, 1920};
        query.osType = "android";
        query.osVersion = "Android 14";
        query.supportedClickTargets = std::vector<std::string>{"android", "web"};
        query.adUnits = std::vector<std::string>{"banner", "embedded", "rewarded", "interstitial", "interactiveIcons"};
        query.deviceModel = "Pixel 7 Pro";
        return query;
    }

    // Handed to each Write and Read of a test. The framework builds a new fixture for each test,
    // so nothing carries over between them.
    Lumora::Utility::ReflectionUtility types;
};

TEST_F(CrossPromoRecordsTest, TheQueryIsWrittenKeyForKey) {
    // Comparing the full text catches a renamed, reordered, missing or extra key at once.
    EXPECT_EQ(Write(Golden()),
              R"({"productId":"com.restaurant.idle","queueName":"default","idfa":"00000000-0000-0000-0000-000000000000",)"
              R"("idfv":null,"gaid":null,"userCountry":"DE","userRegion":"DE","resolution":{"width":1080,"height":1920},)"
              R"("osType":"android","osVersion":"Android 14","deviceMemory":0,"userAgent":null,)"
              R"("supportedClickTargets":["android","web"],)"
              R"("adUnits":["banner","embedded","rewarded","interstitial","interactiveIcons"],"deviceModel":"Pixel 7 Pro"})");
    CrossPromoWaterfallQuery moreGames = Golden();
    // Resetting an optional field must leave its key in the text with the value null, which the
    // searches below confirm; the key may not disappear.
    moreGames.queueName.reset();
    moreGames.osVersion.reset();
    moreGames.adUnits = std::vector<std::string>{"moreGames"};
    const std::string text = Write(moreGames);
    EXPECT_NE(text.find(R"("queueName":null,)"), std::string::npos);
    EXPECT_NE(text.find(R"("osVersion":null,)"), std::string::npos);
    EXPECT_NE(text.find(R"("adUnits":["moreGames"])"), std::string::npos);
}

TEST_F(CrossPromoRecordsTest, MissingKeysKeepTheConstructorDefaults) {
    auto empty = Read<CrossPromoWaterfallResponse>("{}");
    ASSERT_NE(empty, nullptr);
    // Reading an optional without a value is undefined behaviour, so presence is asserted before
    // the list is used.
    ASSERT_TRUE(empty->queues.has_value());
    EXPECT_TRUE(empty->queues->empty());

    // The first queue entry leaves out "queue" altogether, while the second holds one item with
    // some keys missing and creativeId explicitly null.
    auto answer = Read<CrossPromoWaterfallResponse>(
        R"({"productId":"com.restaurant.idle","waterfallId":"w-7","queues":[{"adUnit":"banner"},)"
        R"({"adUnit":"rewarded","queue":[{"productName":"Farm","assets":[{"url":"https://cdn/x.mp4",)"
        R"("adUnitFormat":"videoRewardedFormat","isSplitScreen":true}],"analytics":{"onImpression":)"
        R"([{"uri":"https://t/i?g={GAID}","method":"POST"}]},"creativeId":null}]}]})");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->waterfallId, "w-7");
    // A missing productName stays without a value, unlike the missing queues list above, which
    // becomes an empty list.
    EXPECT_EQ(answer->productName, std::nullopt);
    ASSERT_EQ(answer->queues->size(), 2u);
    const CrossPromoQueue& banner = (*answer->queues)[0];
    // The list exists though its key was absent, so code walking the queues finds an empty list
    // here.
    ASSERT_TRUE(banner.queue.has_value());
    EXPECT_TRUE(banner.queue->empty());
    const QueueItem& item = (*answer->queues)[1].queue->at(0);
    EXPECT_EQ(item.productName, "Farm");
    ASSERT_TRUE(item.clickTargets.has_value());  // absent from the answer: an empty record
    EXPECT_FALSE(item.clickTargets->googlePlay.has_value());
    // An explicit null in the answer gives the same result as an absent key with no default.
    EXPECT_EQ(item.creativeId, std::nullopt);
    ASSERT_EQ(item.assets->size(), 1u);
    EXPECT_TRUE(item.assets->at(0).isSplitScreen);
    // The {GAID} placeholder comes through reading unchanged.
    EXPECT_EQ(item.analytics->onImpression->at(0).uri, "https://t/i?g={GAID}");
    // Within analytics, an absent list has no value at all, so a reader has to test for presence
    // before walking it.
    EXPECT_FALSE(item.analytics->onClick.has_value());
}

TEST_F(CrossPromoRecordsTest, MoreGamesKeepsTheAnswersOrder) {
    auto answer = Read<MoreGamesResponse>(
        R"({"htmlUrl":"https://cdn/more.html","clickTargets":{"c":{"googlePlay":{"url":"https://play/c",)"
        R"("bundleId":"c","utmSource":""}},"a":{"web":{"url":"https://a"}},"b":{}},)"
        R"("analytics":{"b":{"onClick":[]},"a":{}}})");
    ASSERT_NE(answer, nullptr);
    std::vector<std::string> order;
    // The keys arrive as c, a, b on purpose: a map sorted by key would give a, b, c and fail.
    for (const auto& [package, target] : *answer->clickTargets) order.push_back(package);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(answer->clickTargets->at("c").googlePlay->bundleId, "c");
    EXPECT_EQ(answer->clickTargets->at("a").web->url, "https://a");
    EXPECT_EQ(answer->analytics->begin()->first, "b");
    // Written back in the same order.
    EXPECT_EQ(Write(*answer).find(R"("clickTargets":{"c":)"), Write(*answer).find("\"clickTargets\""));
    // The text after each key contains "appStore" although the input never had it, because unset
    // targets are written too. The smaller position shows that a is still written before b.
    EXPECT_LT(Write(*answer).find(R"("a":{"appStore")"), Write(*answer).find(R"("b":{"appStore")"));
}

TEST_F(CrossPromoRecordsTest, RecordsOfTheUncalledRoutes) {
    SignRequest request;
    request.promotedAppId = "p";
    request.fidelityType = 1;
    // apiVersion is not set by the test, so 2.1 is the record's own default. The unset optional
    // fields are written as null.
    EXPECT_EQ(request.ToString(),
              R"({"promotedAppId":"p","sourceAppId":null,"adUnit":null,"apiVersion":"2.1","fidelityType":1})");

    auto response = Read<SignResponse>(
        R"({"promotedAppId":"p","sourceAppId":"s","nonce":"n","signature":"sig","campaignId":7,"timestamp":1700000000123})");
    ASSERT_NE(response, nullptr);
    // Read through the interface, whose names differ from the JSON keys: PromotingAppId answers
    // the value of sourceAppId.
    const IAdSignature& signature = *response;
    EXPECT_EQ(signature.PromotingAppId(), "s");
    EXPECT_EQ(signature.CampaignId(), 7);
    // The timestamp is far above 2147483647, so it comes through whole only if the field and
    // accessor are wider than 32 bits.
    EXPECT_EQ(signature.Timestamp(), 1700000000123);
    // Only the beginning is compared: a backward search from position 0 gives 0 when the text
    // starts with these keys.
    EXPECT_EQ(response->ToString().rfind(R"({"promotedAppId":"p","sourceAppId":"s","nonce":"n")", 0), 0u);

    // Two fields are set and the rest must appear as null, each in its fixed place.
    EventPayload payload;
    payload.eventType = "click";
    payload.appId = "app";
    EXPECT_EQ(Write(payload),
              R"({"eventType":"click","adUnitType":null,"promotedAppName":null,"promotedAppId":null,)"
              R"("promotedAppType":null,"clickTrackingUrl":null,"assetUrl":null,"idfa":null,"idfv":null,"appId":"app"})");
}

}  // namespace
