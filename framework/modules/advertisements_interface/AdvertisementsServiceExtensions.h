/*
 * Spares callers the cast from the service's general controller to the interface of the format
 * they want. Each look-up asks the service by the format's result interface and casts the answer
 * at run time. A null answer stays null through the cast, so callers have one null check to make
 * for both cases.
 */
#pragma once
#include <memory>

#include "framework/modules/advertisements_interface/IAdvertisementsService.h"
#include "framework/modules/advertisements_interface/IBannerController.h"
#include "framework/modules/advertisements_interface/IInterstitialController.h"
#include "framework/modules/advertisements_interface/IRewardedController.h"

namespace Lumora::Advertisements {

// Typed look-ups: nothing when the service has no controller of the format
// or it is not of the expected kind.
class AdvertisementsServiceExtensions {
public:
    static std::shared_ptr<IInterstitialController> GetInterstitialController(IAdvertisementsService& service) {
        return std::dynamic_pointer_cast<IInterstitialController>(service.GetAdUnitController<IInterstitialAdResult>());
    }
    static std::shared_ptr<IRewardedController> GetRewardedController(IAdvertisementsService& service) {
        return std::dynamic_pointer_cast<IRewardedController>(service.GetAdUnitController<IRewardedAdResult>());
    }
    // The banner interface is the one that offers Hide and Destroy, so code that needs those calls
    // has to come through this cast.
    static std::shared_ptr<IBannerController> GetBannerController(IAdvertisementsService& service) {
        return std::dynamic_pointer_cast<IBannerController>(service.GetAdUnitController<IBannerAdResult>());
    }
};

}  // namespace Lumora::Advertisements
