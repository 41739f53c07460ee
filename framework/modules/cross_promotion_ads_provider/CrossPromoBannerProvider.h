/*
 * Adapts the banner unit to the ad layer and adds hiding and destroying to the shared provider.
 * The base supplies the ad, its events and the result. Hide sets hideRequested, Show clears it,
 * and OnAdShownHandler reads it, so the flag carries an early hide over to the shown event.
 */
#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements_interface/BannerAdResult.h"
#include "framework/modules/advertisements_interface/IDestroyableAdProvider.h"
#include "framework/modules/advertisements_interface/IHideableAdProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoProviderBase.h"

namespace Lumora::Advertisements::CrossPromoProvider {

// The cross-promotion banner: a hide that comes before the page reported
// itself shown takes effect as soon as it does.
class CrossPromoBannerProvider : public CrossPromoProviderBase<IBannerAdResult>,
                                 public virtual IHideableAdProvider,
                                 public virtual IDestroyableAdProvider {
public:
    void Show(const std::string& placement) override;
    void Hide() override;
    void Destroy() override;

    bool HideRequested() const { return hideRequested; }

protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::Banner; }
    std::shared_ptr<IBannerAdResult> CreateResult(const std::string& placement) override {
        return std::make_shared<BannerAdResult>(placement);
    }
    void OnAdShownHandler() override;

    // Hide sets it even when there is no ad, and it stays set until the next Show.
    bool hideRequested = false;
};

}  // namespace Lumora::Advertisements::CrossPromoProvider
