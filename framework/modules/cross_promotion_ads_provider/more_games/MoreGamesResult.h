/*
 * A plain result for the More Games unit: AdResultBase carries the behaviour, and
 * IMoreGamesAdResult adds only the type that marks the format.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/modules/advertisements_interface/AdResultBase.h"
#include "framework/modules/cross_promotion_ads_provider/more_games/IMoreGamesAdResult.h"

namespace Lumora::CrossPromo::AdvertisementsProvider {

class MoreGamesResult : public Advertisements::AdResultBase, public virtual IMoreGamesAdResult {
public:
    explicit MoreGamesResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}
};

}  // namespace Lumora::CrossPromo::AdvertisementsProvider
