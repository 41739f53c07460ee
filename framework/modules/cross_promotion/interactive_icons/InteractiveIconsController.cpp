/*
 * Makes icons from the ad queue so that two live icons do not promote the same app.
 * GetAdForPlacement walks the queue, skips apps that IsAppShown finds among the live icons, and
 * records the new icon by its id. The map holds weak pointers, so an app becomes free either when
 * its icon reports its destruction or when the last holder lets go.
 */
#include "framework/modules/cross_promotion/interactive_icons/InteractiveIconsController.h"

#include <set>

#include "framework/modules/cross_promotion/interactive_icons/InteractiveIcon.h"
#include "framework/modules/foundation/Log.h"
#include "platform/device/GuidText.h"

namespace Lumora::CrossPromo::InteractiveIcons {

InteractiveIconsController::InteractiveIconsController(ICrossPromoQueueHost& host)
    : AdUnitControllerBase(host), link_(std::make_shared<IconsControllerLink>(IconsControllerLink{this})) {}

InteractiveIconsController::~InteractiveIconsController() { link_->controller = nullptr; }

// Expired entries are skipped, not removed, since this is const; IsAppShown clears them.
std::size_t InteractiveIconsController::LiveIconCount() const {
    std::size_t live = 0;
    for (const auto& [id, icon] : icons_)
        if (!icon.expired()) ++live;
    return live;
}

// Erases expired entries on its way, but stops at the first match, so some may stay behind it. A
// missing app id compares as an empty one, so ads without an id count as one app.
bool InteractiveIconsController::IsAppShown(const std::string& appId) {
    for (auto it = icons_.begin(); it != icons_.end();) {
        auto icon = it->second.lock();
        if (!icon) {
            it = icons_.erase(it);
            continue;
        }
        if (icon->Info().promotedAppId.value_or(std::string()) == appId) return true;
        ++it;
    }
    return false;
}

std::shared_ptr<IAd> InteractiveIconsController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    AdQueue* queue = QueueOrDefault(placement);
    if (queue == nullptr) return nullptr;
    // Bounded: every ad of the queue at most once, each app once. Ending only on
    // meeting the first app again could miss it (it may drop out of the rotation) and spin for ever.
    std::set<std::string> tried;
    for (int attempt = 0, size = queue->Size(); attempt < size; ++attempt) {
        std::shared_ptr<AdData> ad = queue->GetNextReadyQueueElement(false, true);
        if (!ad) return nullptr;
        const std::string appId = ad->internalIdentifier.value_or(std::string());
        // The insert runs first, so an app is noted even when it is already shown. With queue A,
        // A, B and A shown, the first attempt finds A shown, the second fails the insert, and the
        // third makes B's icon.
        if (tried.insert(appId).second && !IsAppShown(appId)) {
            auto icon = std::make_shared<InteractiveIcon>(Platform::NewGuidText(),
                                                          ad->localContentAssetUrl().value_or(std::string()),
                                                          DisplayedAdInfo::FromAdData(ad, placement, Host()), link_);
            // Stored weakly: the returned pointer is the icon's sole owner, and dropping it frees
            // the app.
            icons_[icon->Id()] = icon;
            Log::InfoFormat("[CP] Add icon id to icons. Id: {0} Uri: {1}.", icon->Id(), icon->Asset());
            queue->Advance();
            Log::InfoFormat("[CP] Created interactive icon ad with content at index {0} out of {1}.", ad->ContentIndex() + 1,
                            static_cast<int>(ad->contents.size()));
            return icon;
        }
        queue->Advance();
    }
    return nullptr;
}

// Called from the icon's Destroy. Erasing an id that is not in the map does nothing, so destroying
// an icon twice is harmless here.
void InteractiveIconsController::OnAdUnloaded(const std::string& iconId) {
    Log::InfoFormat("[CP] Icon with id {0} has been unloaded.", iconId);
    icons_.erase(iconId);
}

}  // namespace Lumora::CrossPromo::InteractiveIcons
