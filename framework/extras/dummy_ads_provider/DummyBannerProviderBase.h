#pragma once
#include "framework/extras/dummy_ads_provider/DummyProviderBase.h"
#include "framework/modules/advertisements_interface/IBannerAdResult.h"
#include "framework/modules/advertisements_interface/IDestroyableAdProvider.h"
#include "framework/modules/advertisements_interface/IHideableAdProvider.h"

namespace Lumora::Advertisements::DummyProvider {

// Both simulated banners: ready while the configuration has ads, shown as a
// box in the GUI pass, hidden (or destroyed) by taking the box away.
class DummyBannerProviderBase : public DummyProviderBase<IBannerAdResult>,
                                public virtual IHideableAdProvider,
                                public virtual IDestroyableAdProvider {
public:
    bool IsReady() const override { return configuration && configuration->hasAds; }
    void Hide() override;
    void Destroy() override { Hide(); }

protected:
    std::shared_ptr<IBannerAdResult> CreateResult() override;
    void CheckDisplayHandler() override;
};

}  // namespace Lumora::Advertisements::DummyProvider
