/*
 * Drives one full-screen web-view ad from its show to its hide. Show sends the plug-in the
 * creative's texts as JSON and registers the receiver for its events; the controller passes the
 * results back through OnAdExecuted, Click and Impress, which raise the ad's own events or call on
 * the cross-promotion service. HideNextFrame and the split click hold a strong pointer to the ad,
 * so work that outlasts the call can't lose it once the table lets go.
 */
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
#include "framework/modules/engine_host/IEngineHostService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {
namespace {

// Both arguments are taken by value, so they live in the coroutine: `keep` holds the ad until
// `finish`, which may use the ad without owning it, has run.
Engine::Routine WebViewHideAfterFrame(std::shared_ptr<WebViewAd> keep, std::function<void()> finish) {
    co_await Engine::NextFrame();
    finish();
    keep.reset();
}

}  // namespace

WebViewFullscreenAd::WebViewFullscreenAd(std::string identifier, std::string localHostAssetUrl,
                                         std::string localContentAssetUrl, CrossPromo::DisplayedAdInfo displayedAdInfo,
                                         std::weak_ptr<Table> table)
    : WebViewAd(std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl),
                std::move(displayedAdInfo)),
      table_(std::move(table)) {}

void WebViewFullscreenAd::Show() {
    if (!CanBeUsed()) return;
    std::vector<std::pair<std::string, std::string>> contents;
    // A host page without a local creative is allowed; the asset entry is then left out of the
    // JSON rather than sent with an empty path.
    if (!LocalContentAssetUrl().empty())
        contents.emplace_back(WebViewPlugin::AssetPathKey, WebViewPlugin::FileUrl(LocalContentAssetUrl()));
    // Without its pause call the creative's video plays.
    contents.emplace_back(CrossPromoConfigNode::PauseVideoScript, "\n");
    contents.emplace_back(WebViewPlugin::PlatformNameKey, WebViewPlugin::PlatformName());
    const std::string json = WebViewPlugin::ContentsJson(contents);
    Log::InfoFormat(ShowLogFormat(), Identifier(), LocalHostAssetUrl(), json);
    // Held before the plug-in is called: from here the table owns the ad, so events can still find
    // it when the caller drops its pointer. A table already gone is skipped.
    if (auto table = table_.lock()) table->Hold(Identifier());
    using Platform::Java::JavaValue;
    WebViewPlugin::Call(PluginClass(), ShowMethod(),
                        {JavaValue(Identifier()), JavaValue(LocalHostAssetUrl()), JavaValue(json)});
    auto listener = std::make_shared<Android::AndroidCallbackHandler>(Receiver());
    WebViewPlugin::Call(PluginClass(), "SetAdEventListener",
                        {JavaValue(std::static_pointer_cast<Platform::Java::JavaProxy>(listener))});
}

// Success calls Impress before Shown is raised, so listeners run after it; a failure raises
// ShowFailed and makes no impression.
void WebViewFullscreenAd::OnAdExecuted(bool success) {
    if (success) {
        Impress();
        Shown().Invoke();
    } else {
        ShowFailed().Invoke();
    }
}

void WebViewFullscreenAd::Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) {
    RunSplitClick(std::static_pointer_cast<WebViewFullscreenAd>(shared_from_this()), appId, clickEndpoints).Forget();
}

Engine::Task<void> WebViewFullscreenAd::RunSplitClick(std::shared_ptr<WebViewFullscreenAd> self, std::string appId,
                                                      std::vector<std::string> endpoints) {
    std::string failure;
    try {
        auto service = Core::GetService<CrossPromoService>();
        if (!service) throw std::runtime_error("no cross-promotion service");
        // The ad is marked only after the service call has finished: an exception from it skips
        // the event and both marks and ends in LogClickFailure.
        const bool clicked = co_await service->ExecuteClickAsync(self->Unit(), self->Info(), appId, std::move(endpoints));
        self->Clicked().Invoke();
        self->Info().alreadyClicked = clicked;
        self->Info().AlreadyClickedSplit().insert(appId);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    self->LogClickFailure(true, failure);
}

void WebViewFullscreenAd::Impress(const std::string&, const std::vector<std::string>& impressionEndpoints) {
    if (auto service = Core::GetService<CrossPromoService>())
        service->ExecuteImpression(Info().AsAdInfo(), impressionEndpoints);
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
