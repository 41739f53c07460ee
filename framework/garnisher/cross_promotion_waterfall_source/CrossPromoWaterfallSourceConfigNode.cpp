/*
 * Turns the node's settings into the server address and the ad unit names to ask for. An unusable
 * custom address falls back to the production one with a warning, so a caller gets an address in
 * every case.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceConfigNode.h"

#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo::WaterfallSource {

std::string CrossPromoWaterfallSourceConfigNode::ServiceUrl() const {
    // This flag wins: a customServerUrl set beside it is ignored without a warning.
    if (useProductionServer) return ProductionServerUrl;
    if (customServerUrl.empty()) {
        Log::Warning("Custom server url is empty. Will use production server url instead.");
        return ProductionServerUrl;
    }
    // The same rule as for tracking addresses: https, plain http to loopback only.
    if (const auto reason = TrackingUrlPolicy().RefusalReason(customServerUrl)) {
        Log::WarningFormat("Custom server url {0} is not usable ({1}). Will use production server url instead.",
                           customServerUrl, *reason);
        return ProductionServerUrl;
    }
    return customServerUrl;
}

// The spellings equal those of GetAdUnitTypeString, which GetQueueForAdUnit compares with a
// queue's adUnit, so change both together. queryForMoreGames adds no name here.
std::vector<std::string> CrossPromoWaterfallSourceConfigNode::GetSupportedAdUnits() const {
    std::vector<std::string> units;
    if (queryForBanners) units.emplace_back("banner");
    if (queryForEmbeddedSquare) units.emplace_back("embedded");
    if (queryForRewarded) units.emplace_back("rewarded");
    if (queryForInterstitials) units.emplace_back("interstitial");
    if (queryForInteractiveIcons) units.emplace_back("interactiveIcons");
    return units;
}

}  // namespace Lumora::CrossPromo::WaterfallSource
