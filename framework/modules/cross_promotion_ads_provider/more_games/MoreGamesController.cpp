/*
 * Takes the More Games page off the screen while a fullscreen ad runs and brings it back
 * afterwards. The shown event decides and stores the answer in wasShown; the hidden event only
 * reads it, so the two must arrive in that order.
 */
#include "framework/modules/cross_promotion_ads_provider/more_games/MoreGamesController.h"

#include "framework/modules/advertisements_interface/IHideableAdProvider.h"

namespace Lumora::CrossPromo::AdvertisementsProvider::MoreGames {

void MoreGamesController::OnAdEvent(const Advertisements::Events::FullscreenAdShownEvent&) {
    // Sampled before Hide is called, because hiding may change the state.
    wasShown = State() == Advertisements::AdState::Showing;
    if (!wasShown) return;
    auto* hideable = dynamic_cast<Advertisements::IHideableAdProvider*>(currentProvider.get());
    if (hideable == nullptr) {
        // The page can only close itself: it stays under the fullscreen ad, and nothing is shown again after it.
        wasShown = false;
        Advertisements::AdLog::Info("[{0}:{1}:{2}] A fullscreen ad starts while More Games is shown; its provider {3} "
                                    "cannot hide it, the page stays open.",
                                    Base::Advertisements, ClassName(), "OnAdEvent",
                                    currentProvider ? Advertisements::AdTypeNames::ClassNameOf(*currentProvider)
                                                    : std::string("null"));
        return;
    }
    hideable->Hide();
}

void MoreGamesController::OnAdEvent(const Advertisements::Events::FullscreenAdHiddenEvent&) {
    // Does nothing when no page was showing or its provider could not hide it.
    if (wasShown) Show(currentPlacement);
}

}  // namespace Lumora::CrossPromo::AdvertisementsProvider::MoreGames
