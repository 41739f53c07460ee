/*
 * Turns a mediation enum value into the text that the base impression stores and hands the other
 * constructor arguments on as they are.
 */
#include "framework/modules/business_logic/CustomAdImpressionInfo.h"

namespace Lumora::BusinessLogic {

CustomAdImpressionInfo::CustomAdImpressionInfo(Attribution::AdRevenueMediation mediation, std::string placement,
                                               double revenue, std::string adNetwork, std::string adFormat,
                                               std::string adUnitId)
    : AdImpressionInfo(MediationText(mediation), std::move(placement), revenue, std::move(adNetwork),
                       std::move(adFormat), std::move(adUnitId)) {}

// Static, so the constructor can call it while the base part is still being built.
std::string CustomAdImpressionInfo::MediationText(Attribution::AdRevenueMediation mediation) {
    switch (mediation) {
        case Attribution::AdRevenueMediation::LevelPlay: return "LevelPlay";
        case Attribution::AdRevenueMediation::AppLovinMax: return "AlMAX";
        // A value with no case above also ends here.
        default: return "Custom";
    }
}

}  // namespace Lumora::BusinessLogic
