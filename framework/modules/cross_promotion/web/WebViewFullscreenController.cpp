/*
 * Gives out full-screen web-view ads and routes the plug-in's events back to them.
 * GetAdForPlacement takes a ready element from a placement's queue, wraps it in an ad under a new
 * identifier and enters it in the table. Dispatch later finds the unit's registered controller,
 * and OnAdEvent looks the ad up by that identifier, so Initialize must have run for events to
 * arrive. A hidden event ends the ad's entry and asks the queues for their next download.
 */
#include "framework/modules/cross_promotion/web/WebViewFullscreenController.h"

#include "framework/modules/cross_promotion/queue_data/AdQueue.h"
#include "framework/modules/cross_promotion/web/WebAppImpressEvent.h"
#include "framework/modules/cross_promotion/web/WebEventData.h"
#include "framework/modules/cross_promotion/web/WebViewAdsShared.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/foundation/Log.h"
#include "platform/device/GuidText.h"

namespace Lumora::CrossPromo {

void WebViewFullscreenController::Initialize() {
    WebViewAdsShared::Current().fullscreenControllers[SupportedAdUnit()] = this;
    ReportLifecycle(true);
}

void WebViewFullscreenController::Deinitialize() {
    auto& receivers = WebViewAdsShared::Current().fullscreenControllers;
    // Erases the entry only while it still names this controller: if another one has since
    // registered for the unit, that registration stays.
    if (auto it = receivers.find(SupportedAdUnit()); it != receivers.end() && it->second == this) receivers.erase(it);
    isCurrentlyDisplayingFullscreenAd_ = false;
    ReportLifecycle(false);
}

std::shared_ptr<IAd> WebViewFullscreenController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    AdQueue* queue = QueueOrDefault(placement);
    if (queue == nullptr) {
        if (LogsRequests()) Log::InfoFormat("[CP] No waterfall queue for {0}.", placement);
        return nullptr;
    }
    if (LogsRequests()) Log::InfoFormat("[CP] Queue size for {0} is {1}.", placement, queue->Size());
    std::shared_ptr<AdData> ad = queue->GetNextReadyQueueElement(true, false);
    if (!ad) {
        if (LogsRequests()) Log::InfoFormat("[CP] GetNextReadyQueueElement returned null, placement = {0}.", placement);
        return nullptr;
    }
    // A new identifier for each request, so the same content given out twice makes two entries
    // whose events don't mix.
    const std::string id = Platform::NewGuidText();
    auto created = CreateAd(id, ad->localHostAssetUrl().value_or(""), ad->localContentAssetUrl().value_or(""),
                            DisplayedAdInfo::FromAdData(ad, placement, Host()), activeAds_);
    // The table's reference is weak until the show, so the caller must keep the returned pointer
    // or the ad is lost.
    activeAds_->Add(id, created);
    // Counted from one for the reader: ContentIndex 0 of 3 contents is logged as index 1 out of 3.
    Log::InfoFormat(std::string("[CP] Created ") + UnitName() + " ad with content at index {0} out of {1}.",
                    ad->ContentIndex() + 1, static_cast<int>(ad->contents.size()));
    return created;
}

void WebViewFullscreenController::Dispatch(AdUnit unit, const std::string& adId, const std::string& eventId,
                                           const std::string& data) {
    auto& receivers = WebViewAdsShared::Current().fullscreenControllers;
    auto it = receivers.find(unit);
    if (it == receivers.end() || it->second == nullptr) {
        const char* text = unit == AdUnit::Rewarded ? "[CP] Rewarded event received, but the controller is not set!"
                                                    : "[CP] Interstitial event received, but the controller is not set!";
        Log::Error(text);
        return;
    }
    it->second->OnAdEvent(adId, eventId, data);
}

void WebViewFullscreenController::Missing(const char* event) const {
    Log::Warning(std::string("Received ") + event + " event for " + UnitName() + " which is no longer available.");
}

void WebViewFullscreenController::OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    if (eventId == "click") {
        const std::shared_ptr<WebViewFullscreenAd> ad = activeAds_->Find(adId);
        if (!ad) {
            Missing("a 'clicked'");
            return;
        }
        // An empty text or the bare word "click" stands for the whole ad; other data must parse as
        // one app of a split page, whose platformId and links go to the split click.
        if (data.empty() || data == "click") {
            ad->Click();
            return;
        }
        const std::optional<WebEventData> app = WebEventData::Parse(data);
        if (!app) {
            WebViewPlugin::LogMalformed(eventId, adId, data);
            return;
        }
        ad->Click(app->platformId, app->links);
    } else if (IsHiddenEvent(eventId)) {
        OnAdHidden(adId, data);
    } else if (eventId == "impression") {
        // Parsed before the lookup, so malformed data is logged even when the ad is gone. One
        // event may carry several apps, each impressed in turn.
        const std::optional<WebAppImpressEvent> impression = WebAppImpressEvent::Parse(data);
        if (!impression) {
            WebViewPlugin::LogMalformed(eventId, adId, data);
            return;
        }
        const std::shared_ptr<WebViewFullscreenAd> ad = activeAds_->Find(adId);
        if (!ad) {
            Missing("a 'impress'");
            return;
        }
        for (const WebEventData& app : impression->data) ad->Impress(app.platformId, app.links);
    } else if (eventId == "shown") {
        const bool success = WebViewPlugin::ParseFlag(data);
        const std::shared_ptr<WebViewFullscreenAd> ad = activeAds_->Find(adId);
        if (!ad) {
            Missing("an 'executed'");
            return;
        }
        ad->OnAdExecuted(success);
        // Only a page that is up covers the screen: a failed one may never report its hide.
        isCurrentlyDisplayingFullscreenAd_ = success;
        // A failed show gives up the table's hold but keeps the entry: the ad can still be found
        // while someone else owns it, and otherwise its entry goes at a later Add.
        if (!success) activeAds_->Release(adId);
    } else {
        Log::ErrorFormat(std::string("[CP] Unrecognized ad event {0} for ") + UnitName() + " with id {1} and data: {2}.",
                         eventId, adId, data);
    }
}

void WebViewFullscreenController::OnAdHidden(const std::string& adId, const std::string& data) {
    // The ad handles the hide before its entry goes, and this local pointer keeps it alive through
    // Remove.
    if (const std::shared_ptr<WebViewFullscreenAd> ad = activeAds_->Find(adId)) {
        ad->OnPluginHidden(data);
        activeAds_->Remove(adId);
        isCurrentlyDisplayingFullscreenAd_ = false;
    } else {
        Missing("a 'hidden'");
    }
    // Done whether or not the ad was found, so a hide for a lost ad still moves the queues on.
    for (AdQueue* queue : Queues()) queue->QueueNextAdForDownload();
}

}  // namespace Lumora::CrossPromo
