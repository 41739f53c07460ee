#include "framework/modules/cross_promotion/web/WebViewFullscreenAd.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/time/Routine.h"
#include "engine/time/RoutineWaits.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/android/AndroidCallbackHandler.h"
#include "framework/modules/cross_promotion/config/CrossPromoConfigNode.h"
#include "framework/modules/cross_promotion/web/WebViewPlugin.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {
namespace {

Engine::Routine WebViewHideAfterFrame(std::shared_ptr<WebViewFullscreenAd> keep, std::function<void()> finish) {
    co_await Engine::NextFrame();
    finish();
    keep.reset();
}

}  // namespace

WebViewFullscreenAd::WebViewFullscreenAd(std::string identifier, std::string localHostAssetUrl,
                                         std::string localContentAssetUrl, CrossPromo::DisplayedAdInfo displayedAdInfo,
                                         std::weak_ptr<Table> table)
    : identifier_(std::move(identifier)),
      localHostAssetUrl_(std::move(localHostAssetUrl)),
      localContentAssetUrl_(std::move(localContentAssetUrl)),
      currentlyDisplayedAdInfo_(std::move(displayedAdInfo)),
      table_(std::move(table)) {}

bool WebViewFullscreenAd::CanBeUsed() {
    if (!isDestroyed_) return true;
    Exceptions::Throw(InvalidOperationException(DisposedText));
    return false;
}

void WebViewFullscreenAd::Show() {
    if (!CanBeUsed()) return;
    std::vector<std::pair<std::string, std::string>> contents;
    if (!localContentAssetUrl_.empty())
        contents.emplace_back(WebViewPlugin::AssetPathKey, WebViewPlugin::FileUrl(localContentAssetUrl_));
    // Without its pause call the creative's video plays.
    contents.emplace_back(CrossPromoConfigNode::PauseVideoScript, "\n");
    contents.emplace_back(WebViewPlugin::PlatformNameKey, WebViewPlugin::PlatformName());
    const std::string json = WebViewPlugin::ContentsJson(contents);
    Log::InfoFormat(ShowLogFormat(), identifier_, localHostAssetUrl_, json);
    if (auto table = table_.lock()) table->Hold(identifier_);
    using Platform::Java::JavaValue;
    WebViewPlugin::Call(PluginClass(), ShowMethod(),
                        {JavaValue(identifier_), JavaValue(localHostAssetUrl_), JavaValue(json)});
    auto listener = std::make_shared<Android::AndroidCallbackHandler>(Receiver());
    WebViewPlugin::Call(PluginClass(), "SetAdEventListener",
                        {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(listener))});
}

void WebViewFullscreenAd::OnAdExecuted(bool success) {
    if (success) {
        Impress();
        shown_.Invoke();
    } else {
        showFailed_.Invoke();
    }
}

void WebViewFullscreenAd::Click() { RunClick(shared_from_this()).Forget(); }

void WebViewFullscreenAd::Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) {
    RunSplitClick(shared_from_this(), appId, clickEndpoints).Forget();
}

Engine::Task<void> WebViewFullscreenAd::RunClick(std::shared_ptr<WebViewFullscreenAd> self) {
    std::string failure;
    try {
        auto service = Core::GetService<CrossPromoService>();
        if (!service) throw std::runtime_error("no cross-promotion service");
        const bool clicked = co_await service->ExecuteClickAsync(self->Unit(), self->currentlyDisplayedAdInfo_.AsAdInfo());
        self->currentlyDisplayedAdInfo_.alreadyClicked = clicked;
        self->clicked_.Invoke();
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    self->LogClickFailure(false, failure);
}

Engine::Task<void> WebViewFullscreenAd::RunSplitClick(std::shared_ptr<WebViewFullscreenAd> self, std::string appId,
                                                      std::vector<std::string> endpoints) {
    std::string failure;
    try {
        auto service = Core::GetService<CrossPromoService>();
        if (!service) throw std::runtime_error("no cross-promotion service");
        const bool clicked = co_await service->ExecuteClickAsync(self->Unit(), self->currentlyDisplayedAdInfo_, appId,
                                                                 std::move(endpoints));
        self->clicked_.Invoke();
        self->currentlyDisplayedAdInfo_.alreadyClicked = clicked;
        self->currentlyDisplayedAdInfo_.AlreadyClickedSplit().insert(appId);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    self->LogClickFailure(true, failure);
}

void WebViewFullscreenAd::Impress() {
    if (impressionTracked_) return;
    impressionTracked_ = true;
    if (auto service = Core::GetService<CrossPromoService>())
        service->ExecuteImpression(Unit(), currentlyDisplayedAdInfo_.AsAdInfo(), true);
}

void WebViewFullscreenAd::Impress(const std::string&, const std::vector<std::string>& impressionEndpoints) {
    if (auto service = Core::GetService<CrossPromoService>())
        service->ExecuteImpression(currentlyDisplayedAdInfo_.AsAdInfo(), impressionEndpoints);
}

void WebViewFullscreenAd::AddTrackingParam(const std::string& key, std::optional<std::string> value) {
    if (ITrackingEvents* events = currentlyDisplayedAdInfo_.TrackingEvents()) events->AddParameter(key, std::move(value));
}

void WebViewFullscreenAd::HideNextFrame(std::function<void()> finish) {
    auto host = Core::EngineHost();
    if (!host) {
        Log::Warning("[CP] No engine host: the ad is hidden at once.");
        finish();
        return;
    }
    host->StartRoutine(WebViewHideAfterFrame(shared_from_this(), std::move(finish)));
}

}  // namespace Lumora::CrossPromo
