/*
 * Supplies banners for placements and routes the plug-in's events back to them. Waterfall entries
 * are first stripped of clips the banner cannot play, then go to the base class. GetAdForPlacement
 * takes a ready ad from a queue, wraps it in a Banner with a new id and enters it in the table;
 * later events carry that id and are matched through the table. The active controller is published
 * in shared state, because the plug-in's listener is a static function.
 */
#include "framework/modules/cross_promotion/banner/BannerController.h"

#include <algorithm>

#include "framework/modules/cross_promotion/queue_data/AdQueue.h"
#include "framework/modules/cross_promotion/web/WebViewAdsShared.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/foundation/Log.h"
#include "platform/device/GuidText.h"

namespace Lumora::CrossPromo {
namespace {

// Exact and case-sensitive, as the banner plug-in cannot play these clips.
bool BannerIsMp4Address(const std::string& url) {
    const std::size_t slash = url.find_last_of('/');
    const std::size_t dot = url.find_last_of('.');
    // The last dot must belong to the last path part: "v1.mp4/clip" has its dot before the slash
    // and is no clip. "a/clip.mp4" is one, while "clip.MP4" and "clip.mp4?x=1" fail the exact
    // comparison below.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return url.compare(dot, std::string::npos, ".mp4") == 0;
}

}  // namespace

void BannerController::Initialize() {
    WebViewAdsShared::Current().bannerController = this;
    GetSupportedBannerSize();
    ReportLifecycle(true);
}

void BannerController::Deinitialize() {
    WebViewAdsShared& shared = WebViewAdsShared::Current();
    // A controller that took over in the meantime keeps its registration; only the controller's
    // own pointer is cleared.
    if (shared.bannerController == this) shared.bannerController = nullptr;
    ReportLifecycle(false);
}

std::pair<float, float> BannerController::GetSupportedBannerSize() {
    WebViewAdsShared& shared = WebViewAdsShared::Current();
    // Zero for both sides means no size has been set. If either side is non-zero, the stored pair
    // is returned as it is.
    if (shared.supportedBannerWidth == 0.0f && shared.supportedBannerHeight == 0.0f) {
        shared.supportedBannerWidth = 320.0f;
        shared.supportedBannerHeight = 50.0f;
    }
    return {shared.supportedBannerWidth, shared.supportedBannerHeight};
}

void BannerController::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    std::vector<WaterfallEntry> kept;
    // Copied on purpose: contents are erased from the entry below, and the caller's list must stay
    // as it was.
    for (WaterfallEntry entry : entries) {
        if (entry.contents) {
            // Only the unplayable contents go. An entry with one MP4 and one other creative keeps
            // the other; an entry left with none is dropped whole, as is one that came with an
            // empty list.
            std::erase_if(*entry.contents, [](const Content& content) {
                const Asset* video = content.VideoAsset();
                return video != nullptr && BannerIsMp4Address(video->RemoteUri);
            });
            if (entry.contents->empty()) continue;
        } else if (entry.contentAssetsUrl) {
            // The asset addresses are looked at only when the entry has no contents list, and an
            // MP4 there drops the entire entry.
            auto video = entry.contentAssetsUrl->find("video");
            if (video != entry.contentAssetsUrl->end() && BannerIsMp4Address(video->second)) continue;
        }
        kept.push_back(std::move(entry));
    }
    AdUnitControllerBase::SetWaterfallsData(kept);
}

std::shared_ptr<IAd> BannerController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    AdQueue* queue = QueueOrDefault(placement);
    if (queue == nullptr) return nullptr;
    std::shared_ptr<AdData> ad = queue->GetNextReadyQueueElement(true, true);
    if (!ad) return nullptr;
    WebViewAdsShared& shared = WebViewAdsShared::Current();
    // The plug-in is started when the first banner is really needed. The flag is shared, so a
    // later controller does not start it again.
    if (!shared.bannerPluginInitialized) {
        shared.bannerPluginInitialized = true;
        WebViewPlugin::Call(WebViewPlugin::BannerClass, "Initialize");
    }
    // The plug-in gets this id with ShowBanner, and OnAdEvent uses the id in each event to find
    // the banner again.
    const std::string id = Platform::NewGuidText();
    auto banner = std::make_shared<Banner>(id, ad->localHostAssetUrl().value_or(""), ad->localContentAssetUrl().value_or(""),
                                           DisplayedAdInfo::FromAdData(ad, placement, Host()), banners_);
    banners_->Add(id, banner);
    Log::InfoFormat("[CP] Add banner id to banners. Id: {0}.", id);
    // Counted from one for the log: index 0 of 3 contents prints as 1 out of 3.
    Log::InfoFormat("[CP] Created banner ad with content at index {0} out of {1}.", ad->ContentIndex() + 1,
                    static_cast<int>(ad->contents.size()));
    return banner;
}

void BannerController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    BannerController* receiver = WebViewAdsShared::Current().bannerController;
    if (receiver == nullptr) {
        Log::Error("[CP] Banner event received, but the controller is not set!");
        return;
    }
    receiver->OnAdEvent(adId, eventId, data);
}

void BannerController::OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    Log::InfoFormat("[CP] Native callback from banner ad. adId: {0}, eventId: {1}, data: {2}.", adId, eventId, data);
    // The shared pointer keeps the banner alive until this call ends, even if the table lets go of
    // it meanwhile. It is null for an unknown id, so each use below is guarded.
    const std::shared_ptr<Banner> banner = banners_->Find(adId);
    if (eventId == "click") {
        if (banner) banner->Click();
        else Log::ErrorFormat("[CP] Couldn't match banner on click event! Id: {0}.", adId);
    } else if (eventId == "hidden") {
        // Logged and nothing more, since Banner::Hide has already raised Hidden.
        Log::InfoFormat("[CP] Banner with id {0} hidden.", adId);
    } else if (eventId == "override") {
        Log::Warning("[CP] You've shown another banner w/o properly destroying previous banner.");
        // Destroy would call UnloadBanner, which takes no id and could hit the banner that has
        // just replaced this one. So only the state is changed.
        if (banner) banner->DestroyInternal();
        else Log::WarningFormat("[CP] Couldn't match banner on overriden event! Id: {0}.", adId);
    } else if (eventId == "unloaded") {
        Log::InfoFormat("[CP] Remove banner from banners. Id: {0}.", adId);
        if (!banners_->Remove(adId)) Log::WarningFormat("[CP] Couldn't match banner on unload event! Id: {0}.", adId);
    } else if (eventId == "shown") {
        const bool success = WebViewPlugin::ParseFlag(data);
        if (banner) {
            banner->OnBannerExecuted(success);
            // Its unload may never be reported: the table must not keep it for good.
            if (!success) banners_->Release(adId);
        } else Log::ErrorFormat("[CP] Couldn't match banner on shown event! Id: {0}.", adId);
    } else {
        Log::ErrorFormat("[CP] Unrecognized ad event {0} for banner with id {1} and data: {2}.", eventId, adId, data);
    }
}

}  // namespace Lumora::CrossPromo
