/*
 * Carries one icon from loading to release. Show builds a display that loads the picture, and
 * OnLoaded turns its result into the visible flag, the impression and the Shown or ShowFailed
 * event. A click runs as a coroutine that reports to the cross-promotion service and raises
 * Clicked once the service has answered. Destroy drops the picture and tells the controller
 * through a weak link, so an icon may outlive its controller.
 */
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIcon.h"

#include <exception>

#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/interactive_icons/IconDisplay.h"
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsController.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::InteractiveIcons {

InteractiveIcon::InteractiveIcon(std::string id, std::string asset, CrossPromo::DisplayedAdInfo adInfo,
                                 std::weak_ptr<IconsControllerLink> controller)
    : id_(std::move(id)), asset_(std::move(asset)), adInfo_(std::move(adInfo)), controller_(std::move(controller)) {}

InteractiveIcon::~InteractiveIcon() = default;

void InteractiveIcon::Show() {
    // The old display goes first, so its load can no longer report.
    iconDisplay_.reset();
    // The display is the icon's own and drops its completion when it goes, so `this` outlives every call.
    iconDisplay_ = std::make_unique<InteractiveIconsUI::IconDisplay>(id_, asset_, [this](bool loaded) { OnLoaded(loaded); });
}

void InteractiveIcon::OnLoaded(bool loaded) {
    auto keep = weak_from_this().lock();  // a subscriber may drop the last holder
    if (loaded) {
        isVisible_ = true;
        // Comes before Shown, so subscribers run after the impression was handled. Showing the
        // icon again raises Shown again but tracks nothing more.
        Impress();
        shown_.Invoke();
    } else {
        isVisible_ = false;
        showFailed_.Invoke();
    }
}

std::shared_ptr<Engine::Texture> InteractiveIcon::Tex() const {
    if (!iconDisplay_) {
        Log::Warning("Texture is not available before Show.");
        return nullptr;
    }
    return iconDisplay_->Tex();
}

// Raises Hidden only on the change from visible to hidden. The display stays, so Tex still gives
// the picture afterwards.
void InteractiveIcon::Hide() {
    if (!isVisible_) return;
    isVisible_ = false;
    hidden_.Invoke();
}

void InteractiveIcon::Destroy() {
    isVisible_ = false;
    isUnloaded_ = true;
    // The texture is destroyed through the display, so this must come before the display is
    // dropped.
    if (Tex() != nullptr) iconDisplay_->DestroyTexture();
    iconDisplay_.reset();
    // Two checks: the lock fails once the link is gone, and the pointer is null once the
    // controller's destructor has run while the link is still held.
    if (auto link = controller_.lock(); link && link->controller != nullptr) link->controller->OnAdUnloaded(id_);
}

void InteractiveIcon::Impress() {
    if (impressionTracked_) return;
    impressionTracked_ = true;
    if (auto service = ::Core::GetService<CrossPromoService>())
        service->ExecuteImpression(AdUnit::InteractiveIcon, adInfo_.AsAdInfo(), false);
}

void InteractiveIcon::AddTrackingParam(const std::string& key, std::optional<std::string> value) {
    if (ITrackingEvents* events = adInfo_.TrackingEvents()) events->AddParameter(key, std::move(value));
}

void InteractiveIcon::Click() {
    auto self = weak_from_this().lock();
    if (!self) {
        Log::Warning("[CP] Exception during click: the icon is not held by the service's shared pointer.");
        return;
    }
    ClickAsync(std::move(self)).Forget();
}

// Static and given the owning pointer by value: the coroutine frame keeps the icon alive over the
// co_await, even if its holders drop it meanwhile.
Engine::Task<void> InteractiveIcon::ClickAsync(std::shared_ptr<InteractiveIcon> self) {
    Log::InfoFormat("CP Interactive icon {0} has been clicked.", self->id_);
    std::string failure;
    try {
        auto service = ::Core::GetService<CrossPromoService>();
        // Caught below like a failure of the service itself, so both end in the warning and
        // without Clicked.
        if (!service) throw std::runtime_error("no cross-promotion service");
        self->adInfo_.alreadyClicked = co_await service->ExecuteClickAsync(AdUnit::InteractiveIcon, self->adInfo_.AsAdInfo());
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Log::WarningFormat("[CP] Exception during click: {0}.", failure);
        co_return;
    }
    self->clicked_.Invoke();
}

}  // namespace Lumora::CrossPromo::InteractiveIcons
