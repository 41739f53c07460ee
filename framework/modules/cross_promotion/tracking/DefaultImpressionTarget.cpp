/*
 * Requests impression addresses one at a time and reports whether at least one arrived. One
 * overload reads them from the ad's record, the other is given the list, and both send through
 * SendImpressionPing. A failed request does not stop the rest: a failure followed by a success
 * gives true, and an empty list gives false.
 */
#include "framework/modules/cross_promotion/tracking/DefaultImpressionTarget.h"

#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion_interface/ad/IAdInfo.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {

namespace {

// The address is taken by value so that the coroutine owns it while suspended; the handler also
// lives until the request ends.
Engine::Task<bool> SendImpressionPing(std::string url) {
    WaterfallSource::NetworkHandler handler;
    const bool delivered = co_await handler.SendGetAsync(std::move(url), "[CP]");
    Log::InfoFormat("[CP] Impression tracking request was {0}.", delivered ? "success" : "failure");
    co_return delivered;
}

}  // namespace

Engine::Task<bool> DefaultImpressionTarget::ExecuteImpression(AdUnit, std::shared_ptr<IAdInfo> adInfo) {
    bool anySuccess = false;
    // A null record becomes an empty list, so the result is false with nothing sent.
    const std::vector<std::string> urls = adInfo ? adInfo->Impressions() : std::vector<std::string>{};
    for (const auto& url : urls) {
        Log::InfoFormat("[CP] impression {0}.", url);
        if (url.empty()) continue;
        if (co_await SendImpressionPing(url)) anySuccess = true;
    }
    co_return anySuccess;
}

Engine::Task<bool> DefaultImpressionTarget::ExecuteImpression(std::shared_ptr<IAdInfo>,
                                                              std::vector<std::string> impressionEndpoints) {
    bool anySuccess = false;
    for (const auto& url : impressionEndpoints) {
        Log::InfoFormat("[CP] Sent impression at {0}.", url);
        if (co_await SendImpressionPing(url)) anySuccess = true;
    }
    co_return anySuccess;
}

}  // namespace Lumora::CrossPromo
