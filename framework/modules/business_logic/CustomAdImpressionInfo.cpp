#include "framework/modules/business_logic/CustomAdImpressionInfo.h"

namespace Lumora::BusinessLogic {

CustomAdImpressionInfo::CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement,
                                               double revenue, std::string adNetwork, std::string adFormat,
                                               std::string adUnitId)
    : mediation_(MediationText(mediation)),
      placement_(std::move(placement)),
      revenue_(revenue),
      adNetwork_(std::move(adNetwork)),
      adFormat_(std::move(adFormat)),
      adUnitId_(std::move(adUnitId)) {}

std::string CustomAdImpressionInfo::MediationText(Attribution::AdRevenueMediation mediation) {
    switch (mediation) {
        case Attribution::AdRevenueMediation::LevelPlay: return "LevelPlay";
        case Attribution::AdRevenueMediation::AppLovinMax: return "AlMAX";
        default: return "Custom";
    }
}

}  // namespace Lumora::BusinessLogic
