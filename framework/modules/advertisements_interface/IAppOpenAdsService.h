#pragma once
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora {

// The app-open ads service: an ad shown when the player comes back to the app.
class IAppOpenAdsService : public virtual ICoreService {
public:
    // Sets the enable setting to the opposite: false enables app-open ads.
    virtual void DisableAds(bool disable) = 0;
    // Nothing while disabled; else loads one when none is ready and shows it
    // once the configured time since the last one has passed.
    virtual void ShowAdIfConditionsAreMet() = 0;
};

}  // namespace Lumora
