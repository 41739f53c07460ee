#pragma once
#include <memory>
#include <string>

#include "framework/modules/advertisements_interface/IBannerAdResult.h"
#include "framework/modules/advertisements_interface/IDestroyableAdProvider.h"
#include "framework/modules/advertisements_interface/IHideableAdProvider.h"
#include "framework/modules/applovin_max_provider/AlMaxProviderBase.h"

namespace Lumora::Advertisements::AppLovinMAX {

// Banners through the mediation SDK. A show before the banner has loaded is
// queued and made by the next loaded event; a shown banner stays queued, so
// the SDK's own refreshes show it again.
class AlMaxBannerProvider : public AlMaxProviderBase<IBannerAdResult>,
                            public virtual IHideableAdProvider,
                            public virtual IDestroyableAdProvider {
public:
    bool IsReady() const override;
    void Hide() override;
    void Destroy() override;

    bool BannerLoaded() const { return bannerLoaded; }
    bool ShowAfterLoad() const { return showAfterLoad; }
    bool HideRequested() const { return hideRequested; }

protected:
    std::shared_ptr<IBannerAdResult> CreateResult(const std::string& placement) override;
    void PrepareInternal() override;
    void ShowInternal() override;
    std::string preamble() const override { return "[AlMAX Banner]"; }
    void BindEvents() override;
    void UnbindEvents() override { bindings.clear(); }
    const std::string& FormatUnitId() const override { return bannerId(); }

private:
    void OnAdLoaded(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);
    void OnBannerLoadedFailed(const std::string& adUnitId, const Platform::MaxErrorInfo* errorInfo);
    void ClickOnBanner(const std::string& adUnitId, const Platform::MaxAdInfo* adInfo);

    bool bannerLoaded = false;
    bool showAfterLoad = false;
    bool hideRequested = false;
};

}  // namespace Lumora::Advertisements::AppLovinMAX
