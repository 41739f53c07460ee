/*
 * Plugs the More Games unit into the shared provider by naming the unit and creating its result;
 * fetching the ad, waiting for it and turning its events into states all stay with the base, which
 * decides when a new result is needed.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/modules/cross_promotion_ads_provider/CrossPromoProviderBase.h"
#include "framework/modules/cross_promotion_ads_provider/more_games/MoreGamesResult.h"

namespace Lumora::Advertisements::CrossPromoProvider {

// The More Games page as the fourth format's only provider; it cannot hide.
class CrossPromoMoreGamesProvider : public CrossPromoProviderBase<CrossPromo::AdvertisementsProvider::IMoreGamesAdResult> {
protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::MoreGames; }
    std::shared_ptr<CrossPromo::AdvertisementsProvider::IMoreGamesAdResult> CreateResult(
        const std::string& placement) override {
        return std::make_shared<CrossPromo::AdvertisementsProvider::MoreGamesResult>(placement);
    }
};

}  // namespace Lumora::Advertisements::CrossPromoProvider
