#pragma once
#include "framework/modules/advertisements_interface/IAdResult.h"

namespace Lumora::CrossPromo::AdvertisementsProvider {

// The result of the More Games unit: the ad service finds it as a fourth format.
class IMoreGamesAdResult : public virtual Advertisements::IAdResult {};

}  // namespace Lumora::CrossPromo::AdvertisementsProvider
