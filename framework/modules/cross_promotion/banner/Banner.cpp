/*
 * Drives one banner through the web-view plug-in and passes the outcome on through the ad's
 * events. Show hands the pages to the plug-in and returns; the result comes back later through
 * BannerController, which calls OnBannerExecuted. The listener is kept in shared state, while the
 * table of live banners is reached through a weak pointer, so a banner does not keep its own table
 * alive.
 */
#include "framework/modules/cross_promotion/banner/Banner.h"

#include <utility>

#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/android/AndroidCallbackHandler.h"
#include "framework/modules/cross_promotion/banner/BannerController.h"
#include "framework/modules/cross_promotion/web/WebViewAdsShared.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

Banner::Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
               CrossPromo::DisplayedAdInfo displayedAdInfo, std::weak_ptr<Table> table)
    : WebViewAd(std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl),
                std::move(displayedAdInfo)),
      table_(std::move(table)) {}

void Banner::Show() {
    if (!CanBeUsed()) return;
    auto service = Core::GetService<CrossPromoService>();
    // The plug-in is not called in this case, so ShowFailed is raised here directly.
    if (service && service->IsFullscreenAdCurrentlyDisplayed()) {
        Log::Warning(
            "[CP] Attempted to show a banner on top of a fullscreen ad. Cannot show a banner over the fullscreen ad.");
        ShowFailed().Invoke();
        return;
    }
    // The same escaped address as the fullscreen ads': a plain one breaks on a path with blanks.
    const std::string contents =
        WebViewPlugin::ContentsJson({{WebViewPlugin::AssetPathKey, WebViewPlugin::FileUrl(LocalContentAssetUrl())}});
    Log::InfoFormat("[CP] Show banner with id {0}. Host asset {1}. Contents:{2}.", Identifier(), LocalHostAssetUrl(),
                    contents);
    using Platform::Java::JavaValue;
    WebViewAdsShared& shared = WebViewAdsShared::Current();
    // Registered at the first Show and then reused by later banners. It calls a static function
    // that looks up the current controller, so it is not bound to one controller object.
    if (!shared.bannerCallbackHandler) {
        shared.bannerCallbackHandler = std::make_shared<Android::AndroidCallbackHandler>(&BannerController::HandleAdEvent);
        WebViewPlugin::Call(WebViewPlugin::BannerClass, "SetAdEventListener",
                            {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(shared.bannerCallbackHandler))});
    }
    // Done before ShowBanner so that the table already keeps this banner when the plug-in reports
    // on its id. If the table is gone, the step is skipped.
    if (auto table = table_.lock()) table->Hold(Identifier());
    WebViewPlugin::Call(WebViewPlugin::BannerClass, "ShowBanner",
                        {JavaValue(Identifier()), JavaValue(LocalHostAssetUrl()), JavaValue(contents)});
}

// On success the impression is recorded before the Shown listeners run. On failure the listeners
// hear ShowFailed first, and then the banner is marked destroyed and unloaded.
void Banner::OnBannerExecuted(bool success) {
    if (success) {
        Impress();
        Shown().Invoke();
        return;
    }
    ShowFailed().Invoke();
    Destroy();
}

void Banner::Click() {
    Log::Info("CP Banner has been clicked.");
    WebViewAd::Click();
}

void Banner::LogClickFailure(bool, const std::string& what) const { Log::ErrorFormat("[CP] Exception during click: {0}.", what); }

void Banner::Hide() {
    Log::Info("[CP] Hide banner");
    // HideBanner carries no id, so it concerns whichever banner the plug-in is showing. Hidden is
    // raised at once, without waiting for the plug-in's own "hidden" event.
    WebViewPlugin::Call(WebViewPlugin::BannerClass, "HideBanner");
    Hidden().Invoke();
}

// The table entry is not removed here; the controller does that when "unloaded" arrives.
void Banner::Destroy() {
    MarkDestroyed();
    WebViewPlugin::Call(WebViewPlugin::BannerClass, "UnloadBanner");
}

}  // namespace Lumora::CrossPromo
