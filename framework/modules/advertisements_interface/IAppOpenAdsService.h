#pragma once
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora {

// The app-open ads service: an ad shown when the player comes back to the app.
class IAppOpenAdsService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Advertisements.AppOpenAds.IAppOpenAdsService";

    // True while app-open ads are switched off.
    virtual bool AdsDisabled() const = 0;
    // An ad can show: the first-use cooldown has passed and one is loaded.
    virtual bool IsAdReady() const = 0;
    // Forgets the first launch and the last shown ad (the first launch from the next start on).
    virtual void ResetConditions() = 0;
    // Sets the enable setting to the opposite: false enables app-open ads.
    virtual void DisableAds(bool disable) = 0;
    // Nothing while disabled; else loads one when none is ready and shows it
    // once the configured time since the last one has passed.
    virtual void ShowAdIfConditionsAreMet() = 0;
    // Loads one when enabled, none is ready and the cooldown has passed.
    virtual void LoadAdIfConditionsAreMet() = 0;
};

}  // namespace Lumora
