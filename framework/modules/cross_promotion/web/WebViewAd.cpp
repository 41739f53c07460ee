/*
 * Carries out the click, the impression and the tracking parameters of a web-view ad. Click starts
 * a coroutine that awaits the cross-promotion service, stores the result and raises Clicked, while
 * Impress hands the service a view of the record. Parameters go to the tracking events that those
 * views share.
 */
#include "framework/modules/cross_promotion/web/WebViewAd.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "framework/modules/foundation/Exceptions.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

WebViewAd::WebViewAd(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                     CrossPromo::DisplayedAdInfo displayedAdInfo)
    : identifier_(std::move(identifier)),
      localHostAssetUrl_(std::move(localHostAssetUrl)),
      localContentAssetUrl_(std::move(localContentAssetUrl)),
      currentlyDisplayedAdInfo_(std::move(displayedAdInfo)) {}

bool WebViewAd::CanBeUsed() {
    if (!isDestroyed_) return true;
    // Callers must check the result: if Throw returns instead of throwing, false is the only
    // refusal.
    Exceptions::Throw(InvalidOperationException(DisposedText));
    return false;
}

void WebViewAd::Click() { RunClick(shared_from_this()).Forget(); }

// Static with an owning parameter, so the ad stays alive across the await; a member coroutine
// would hold only a bare this.
Engine::Task<void> WebViewAd::RunClick(std::shared_ptr<WebViewAd> self) {
    std::string failure;
    try {
        auto service = Core::GetService<CrossPromoService>();
        if (!service) throw std::runtime_error("no cross-promotion service");
        const bool clicked = co_await service->ExecuteClickAsync(self->Unit(), self->currentlyDisplayedAdInfo_.AsAdInfo());
        // The service worked on a copy, so the result is stored here. Clicked is raised even when
        // it is false; an exception skips to the failure log.
        self->currentlyDisplayedAdInfo_.alreadyClicked = clicked;
        self->clicked_.Invoke();
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    self->LogClickFailure(false, failure);
}

void WebViewAd::Impress() {
    if (impressionTracked_) return;
    // Set before the service is called, so a nested call does nothing.
    impressionTracked_ = true;
    if (auto service = Core::GetService<CrossPromoService>())
        service->ExecuteImpression(Unit(), currentlyDisplayedAdInfo_.AsAdInfo(), true);
}

void WebViewAd::AddTrackingParam(const std::string& key, std::optional<std::string> value) {
    if (ITrackingEvents* events = currentlyDisplayedAdInfo_.TrackingEvents()) events->AddParameter(key, std::move(value));
}

}  // namespace Lumora::CrossPromo
