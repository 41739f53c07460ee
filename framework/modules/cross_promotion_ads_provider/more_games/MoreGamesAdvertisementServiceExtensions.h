#pragma once
#include <memory>

#include "framework/modules/advertisements_interface/IAdvertisementsService.h"
#include "framework/modules/cross_promotion_ads_provider/more_games/ICrossPromoMoreGamesController.h"

namespace Lumora::CrossPromo::AdvertisementsProvider {

class MoreGamesAdvertisementServiceExtensions {
public:
    // Nothing when the service has no More Games controller or it is of another kind.
    static std::shared_ptr<ICrossPromoMoreGamesController> GetCrossPromoMoreGamesController(
        Advertisements::IAdvertisementsService& service) {
        return std::dynamic_pointer_cast<ICrossPromoMoreGamesController>(service.GetAdUnitController<IMoreGamesAdResult>());
    }
};

}  // namespace Lumora::CrossPromo::AdvertisementsProvider
