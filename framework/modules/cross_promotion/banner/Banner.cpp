#include "framework/modules/cross_promotion/banner/Banner.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/android/AndroidCallbackHandler.h"
#include "framework/modules/cross_promotion/banner/BannerController.h"
#include "framework/modules/cross_promotion/web/WebViewAdsShared.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

Banner::Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
               CrossPromo::DisplayedAdInfo displayedAdInfo, std::weak_ptr<Table> table)
    : identifier_(std::move(identifier)),
      localHostAssetUrl_(std::move(localHostAssetUrl)),
      localContentAssetUrl_(std::move(localContentAssetUrl)),
      currentlyDisplayedAdInfo_(std::move(displayedAdInfo)),
      table_(std::move(table)) {}

bool Banner::CanBeUsed() {
    if (!isDestroyed_) return true;
    Exceptions::Throw(InvalidOperationException(DisposedText));
    return false;
}

void Banner::Show() {
    if (!CanBeUsed()) return;
    auto service = Core::GetService<CrossPromoService>();
    if (service && service->IsFullscreenAdCurrentlyDisplayed()) {
        Log::Warning(
            "[CP] Attempted to show a banner on top of a fullscreen ad. Cannot show a banner over the fullscreen ad.");
        showFailed_.Invoke();
        return;
    }
    // The same escaped address as the fullscreen ads': a plain one breaks on a path with blanks.
    const std::string contents =
        WebViewPlugin::ContentsJson({{WebViewPlugin::AssetPathKey, WebViewPlugin::FileUrl(localContentAssetUrl_)}});
    Log::InfoFormat("[CP] Show banner with id {0}. Host asset {1}. Contents:{2}.", identifier_, localHostAssetUrl_,
                    contents);
    WebViewAdsShared& shared = WebViewAdsShared::Current();
    if (!shared.bannerCallbackHandler) {
        shared.bannerCallbackHandler = std::make_shared<Android::AndroidCallbackHandler>(&BannerController::HandleAdEvent);
        WebViewPlugin::Call(WebViewPlugin::BannerClass, "SetAdEventListener",
                            {Platform::Java::JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(shared.bannerCallbackHandler))});
    }
    if (auto table = table_.lock()) table->Hold(identifier_);
    WebViewPlugin::Call(WebViewPlugin::BannerClass, "ShowBanner",
                        {Platform::Java::JavaValue(identifier_), Platform::Java::JavaValue(localHostAssetUrl_),
                         Platform::Java::JavaValue(contents)});
}

void Banner::OnBannerExecuted(bool success) {
    if (success) {
        Impress();
        shown_.Invoke();
        return;
    }
    showFailed_.Invoke();
    Destroy();
}

void Banner::Click() { RunClick(shared_from_this()).Forget(); }

Engine::Task<void> Banner::RunClick(std::shared_ptr<Banner> self) {
    Log::Info("CP Banner has been clicked.");
    std::string failure;
    try {
        auto service = Core::GetService<CrossPromoService>();
        if (!service) throw std::runtime_error("no cross-promotion service");
        const bool clicked = co_await service->ExecuteClickAsync(AdUnit::Banner, self->currentlyDisplayedAdInfo_.AsAdInfo());
        self->currentlyDisplayedAdInfo_.alreadyClicked = clicked;
        self->clicked_.Invoke();
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    Log::ErrorFormat("[CP] Exception during click: {0}.", failure);
}

void Banner::Hide() {
    Log::Info("[CP] Hide banner");
    WebViewPlugin::Call(WebViewPlugin::BannerClass, "HideBanner");
    hidden_.Invoke();
}

void Banner::Destroy() {
    isDestroyed_ = true;
    WebViewPlugin::Call(WebViewPlugin::BannerClass, "UnloadBanner");
}

void Banner::Impress() {
    if (impressionTracked_) return;
    impressionTracked_ = true;
    if (auto service = Core::GetService<CrossPromoService>())
        service->ExecuteImpression(AdUnit::Banner, currentlyDisplayedAdInfo_.AsAdInfo(), true);
}

void Banner::AddTrackingParam(const std::string& key, std::optional<std::string> value) {
    if (ITrackingEvents* events = currentlyDisplayedAdInfo_.TrackingEvents()) events->AddParameter(key, std::move(value));
}

}  // namespace Lumora::CrossPromo
