#pragma once
#include <string>

#include "framework/modules/cross_promotion_interface/AdFilterArgs.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

class AssetsDownloadManager;

// What the unit controllers and their queues need of the cross-promotion
// service: the installed-app test, the download scheduler, the advertising
// identifier for the tracking macros and the units' configuration.
class ICrossPromoQueueHost {
public:
    virtual ~ICrossPromoQueueHost() = default;
    // False when the promoted app is installed.
    virtual bool CanShowAd(const AdFilterArgs& args) = 0;
    virtual CrossPromo::AssetsDownloadManager& AssetsDownloadManager() = 0;
    virtual std::string CachedAdvertisingId() const = 0;
    virtual std::string DefaultPlacement(AdUnit unit) const = 0;
    virtual int AdsDownloadedInAdvance(AdUnit unit) const = 0;
};

}  // namespace Lumora::CrossPromo
