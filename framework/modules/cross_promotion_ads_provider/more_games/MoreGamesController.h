#pragma once
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements_interface/FullscreenAdHiddenEvent.h"
#include "framework/modules/advertisements_interface/FullscreenAdShownEvent.h"
#include "framework/modules/advertisements_interface/IAdEventHandler.h"
#include "framework/modules/cross_promotion_ads_provider/more_games/ICrossPromoMoreGamesController.h"

namespace Lumora::CrossPromo::AdvertisementsProvider::MoreGames {

// The ad layer's controller of the More Games unit. A fullscreen ad that
// starts over a shown page hides it when its provider can, and the page is
// shown again when that ad has finished.
class MoreGamesController : public Advertisements::AdUnitController<IMoreGamesAdResult>,
                            public virtual ICrossPromoMoreGamesController,
                            public Advertisements::IAdEventHandler<Advertisements::Events::FullscreenAdHiddenEvent>,
                            public Advertisements::IAdEventHandler<Advertisements::Events::FullscreenAdShownEvent> {
public:
    void OnAdEvent(const Advertisements::Events::FullscreenAdShownEvent& adEvent) override;
    void OnAdEvent(const Advertisements::Events::FullscreenAdHiddenEvent& adEvent) override;

    bool WasShown() const { return wasShown; }

private:
    bool wasShown = false;
};

}  // namespace Lumora::CrossPromo::AdvertisementsProvider::MoreGames
