/*
 * Gives the More Games controller a contract of its own, which callers reach by casting the
 * service's generic controller.
 */
#pragma once
#include "framework/modules/advertisements_interface/IAdUnitController.h"
#include "framework/modules/cross_promotion_ads_provider/more_games/IMoreGamesAdResult.h"

namespace Lumora::CrossPromo::AdvertisementsProvider {

class ICrossPromoMoreGamesController : public virtual Advertisements::IAdUnitController<IMoreGamesAdResult> {};

}  // namespace Lumora::CrossPromo::AdvertisementsProvider
