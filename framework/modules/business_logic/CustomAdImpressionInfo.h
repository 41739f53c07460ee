#pragma once
#include <string>

#include "framework/modules/advertisements_interface/AdImpressionInfo.h"
#include "framework/modules/appsflyer_sdk/AdRevenueMediation.h"

namespace Lumora::BusinessLogic {

// An impression paid outside the ad service, fed to the revenue pipeline by hand.
class CustomAdImpressionInfo final : public Advertisements::AdImpressionInfo {
public:
    CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement, double revenue,
                           std::string adNetwork, std::string adFormat, std::string adUnitId);

    // "LevelPlay", "AlMAX", else "Custom".
    static std::string MediationText(Attribution::AdRevenueMediation mediation);
};

}  // namespace Lumora::BusinessLogic
