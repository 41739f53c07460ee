/*
 * Asks a server which apps the More Games page promotes and turns the answer into click and
 * impression data for the page's controller. QueryForMoreGames builds the query from config,
 * locale and device and starts Fetch, which takes the cached text or sends a POST.
 * OnContentFetched parses either text, picks a store target per package and fills adInfos_. The
 * controller may be attached before or after the answer, since AttachController and
 * OnContentFetched both hand the data over. Failures are logged, not returned to the caller.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/MoreGamesWaterfallSource.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/World.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceConfigNode.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceUtils.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::WaterfallSource {

namespace {

constexpr const char* MoreGamesSourcePreamble = MoreGamesWaterfallSource::LogPreamble;

// An absent list gives an empty one, and items without a uri are dropped: three items of which the
// second has no uri give two addresses, in order.
std::vector<std::string> MoreGamesSourceUris(const std::optional<std::vector<CrossPromoAnalyticsItem>>& items) {
    std::vector<std::string> uris;
    if (items)
        for (const CrossPromoAnalyticsItem& item : *items)
            if (item.uri) uris.push_back(*item.uri);
    return uris;
}

// The text may come from an exception raised while sending a query that carries idfa and idfv, so
// it goes through MaskIdentifiers before it is logged.
void MoreGamesSourceFailed(const std::string& what) {
    Log::ErrorFormat("{0} Exception occured while querying for ads (More Games). Exception: {1}.", MoreGamesSourcePreamble,
                     TrackingUrlPolicy::MaskIdentifiers(what));
}

}  // namespace

// Static because the text belongs to the framework set-up and not to one source. The reference is
// writable, and Fetch stores the answer through it.
std::string& MoreGamesWaterfallSource::CachedWaterfallsResponse() {
    return ::Core::SetUpShared<Shared>().cachedWaterfallsResponse;
}

void MoreGamesWaterfallSource::AttachController(IMoreGamesController* controller) {
    // Not owned: pass null before the controller is destroyed, as a late answer would still call
    // it.
    controller_ = controller;
    if (controller_ && response_) controller_->SetMoreGamesData(response_->htmlUrl.value_or(""), adInfos_);
}

void MoreGamesWaterfallSource::QueryForMoreGames(const std::string& appId, const std::string& idfa,
                                                 const std::string& idfv) {
    auto config = ::Core::Config();
    node_ = config ? config->GetConfigNode<CrossPromoWaterfallSourceConfigNode>(
                         CrossPromoWaterfallSourceConfigNode::ConfigKey)
                   : nullptr;
    // A default node takes over when there is no config or no such node, so node_ is non-null for
    // the address below and for GetAndroidStoreTarget later.
    if (!node_) node_ = std::make_shared<CrossPromoWaterfallSourceConfigNode>();
    CrossPromoWaterfallQuery query;
    query.productId = appId;
    query.idfa = idfa;
    // An empty idfv stays null in the query, while idfa replaces the default id even when empty.
    if (!idfv.empty()) query.idfv = idfv;
    // One two-letter region fills both fields: a locale of DE sends DE as region and as country.
    const std::string region = Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName();
    query.userRegion = region;
    query.userCountry = region;
    query.osType = CrossPromoWaterfallSourceUtils::GetPlatformID(node_.get());
    query.supportedClickTargets = CrossPromoWaterfallSourceUtils::GetSupportedClickTargets();
    query.adUnits = std::vector<std::string>{"moreGames"};
    if (const Engine::World* world = ::Core::World()) {
        const Engine::Device& device = world->device();
        query.resolution = CrossPromoScreenResolution{device.ScreenWidth(), device.ScreenHeight()};
        query.deviceModel = device.DeviceModel();
    }
    // Has to be stored before Fetch starts, because Fetch reads the request body from lastQuery_.
    lastQuery_ = std::move(query);
    Fetch(node_->MoreGamesServiceUrl(), CrossPromoWaterfallSourceConfigNode::MoreGamesApiRoute).Forget();
}

// Runs detached, so exceptions are caught and logged here, as no caller awaits them. The weak
// handle is taken before the wait: once it has expired the source is gone and no member may be
// touched.
Engine::Task<void> MoreGamesWaterfallSource::Fetch(std::string serverUrl, std::string route) {
    std::weak_ptr<const bool> alive = lifetime_;
    std::string error;
    try {
        std::string& cached = CachedWaterfallsResponse();
        if (!cached.empty()) {
            OnContentFetched(cached);
            co_return;
        }
        NetworkHandler handler;
        const std::string text = co_await handler.SendJsonPostAsync(std::move(serverUrl), std::move(route), *lastQuery_,
                                                                    MoreGamesSourcePreamble);
        if (alive.expired()) co_return;
        if (text.empty()) co_return;
        CachedWaterfallsResponse() = text;
        OnContentFetched(text);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) MoreGamesSourceFailed(error);
}

void MoreGamesWaterfallSource::OnContentFetched(const std::string& text) {
    std::shared_ptr<MoreGamesResponse> answer;
    try {
        const Utility::ReflectionUtility plainRecords;
        answer = Serialization::Json::Json::DeserializeFromString<MoreGamesResponse>(text, plainRecords);
    } catch (const std::exception& e) {
        Log::ErrorFormat("{0} Error deserializing response. Error message: {1}.", MoreGamesSourcePreamble,
                         std::string(e.what()));
        return;
    }
    if (!answer) {
        Log::ErrorFormat("{0} Error on parsing response. Response is null.", MoreGamesSourcePreamble);
        return;
    }
    if (!answer->clickTargets || !answer->analytics) {
        MoreGamesSourceFailed(!answer->clickTargets ? "the answer has no clickTargets" : "the answer has no analytics");
        return;
    }
    // Set only after parsing and both checks, so a rejected answer does not turn ContentFetched
    // true.
    response_ = answer;
    for (const auto& [package, clickTarget] : *answer->clickTargets) {
        // Null when the package has no analytics; the ad is then kept with empty tracking lists.
        const CrossPromoAnalytics* analytics = answer->analytics->Find(package);
        const auto target = GetAndroidStoreTarget(package, &clickTarget);
        if (!target) continue;
        auto info = std::make_shared<DisplayedAdInfo>();
        info->clickTrackingUrls =
            std::make_shared<const DisplayedAdInfo::StringList>(MoreGamesSourceUris(analytics ? analytics->onClick : std::nullopt));
        info->impressionTrackingUrls = std::make_shared<const DisplayedAdInfo::StringList>(
            MoreGamesSourceUris(analytics ? analytics->onImpression : std::nullopt));
        info->bundleId = target->first.bundleId;
        info->vendorBundleId = target->second;
        info->useDefaultPage = target->first.useDefaultPage;
        info->storeUrl = target->first.url;
        info->utmSource = target->first.utmSource;
        // A package read before ends the reading: the controller keeps what it was given first.
        if (!adInfos_.TryAdd(package, info)) {
            MoreGamesSourceFailed("An item with the same key has already been added. Key: " + package);
            return;
        }
    }
    if (controller_) controller_->SetMoreGamesData(answer->htmlUrl.value_or(""), adInfos_);
}

// Picks the store by platform id, with Google Play as the fallback. On platform amazon, a click
// target with amazonStore gives that target; one with googlePlay alone gives the Google Play
// target and an info line. A click target holding only samsungStore gives an amazon install
// nothing, and the caller skips the package.
std::optional<std::pair<CrossPromoAndroidTarget, std::string>> MoreGamesWaterfallSource::GetAndroidStoreTarget(
    const std::string& package, const CrossPromoClickTarget* clickTarget) const {
    const std::string platform = CrossPromoWaterfallSourceUtils::GetPlatformID(node_.get());
    if (platform == "amazon" && clickTarget && clickTarget->amazonStore)
        return std::make_pair(*clickTarget->amazonStore, std::string(CrossPromoWaterfallSourceUtils::AmazonStore));
    if (platform == "samsung" && clickTarget && clickTarget->samsungStore)
        return std::make_pair(*clickTarget->samsungStore, std::string(CrossPromoWaterfallSourceUtils::SamsungStore));
    if (!clickTarget || !clickTarget->googlePlay) {
        Log::ErrorFormat("{0} There is missing a click target. The entry will be skipped!. ProductId: {1}",
                         MoreGamesSourcePreamble, package);
        return std::nullopt;
    }
    if (platform != "android")
        Log::InfoFormat("{0} Source platform is {1}, but click targets for this platform were not included. Defaulting "
                        "to Google Play Store.",
                        MoreGamesSourcePreamble, platform);
    return std::make_pair(*clickTarget->googlePlay, std::string(CrossPromoWaterfallSourceUtils::GooglePlayStore));
}

}  // namespace Lumora::CrossPromo::WaterfallSource
