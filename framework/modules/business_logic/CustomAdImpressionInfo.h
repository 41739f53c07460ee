#pragma once
#include <string>

#include "framework/modules/advertisements_interface/IAdImpressionInfo.h"
#include "framework/modules/appsflyer_sdk/AdRevenueMediation.h"

namespace Lumora::BusinessLogic {

// An impression paid outside the ad service, fed to the revenue pipeline by hand.
class CustomAdImpressionInfo final : public Advertisements::IAdImpressionInfo {
public:
    CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement, double revenue,
                           std::string adNetwork, std::string adFormat, std::string adUnitId);

    // "LevelPlay", "AlMAX", else "Custom".
    static std::string MediationText(Attribution::AdRevenueMediation mediation);

    const std::string& Mediation() const override { return mediation_; }
    const std::string& AdNetwork() const override { return adNetwork_; }
    const std::string& AdFormat() const override { return adFormat_; }
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& Placement() const override { return placement_; }
    double Revenue() const override { return revenue_; }

private:
    std::string mediation_;
    std::string placement_;
    double revenue_;
    std::string adNetwork_;
    std::string adFormat_;
    std::string adUnitId_;
};

}  // namespace Lumora::BusinessLogic
