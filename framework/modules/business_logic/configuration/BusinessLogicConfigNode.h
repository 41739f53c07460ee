#pragma once
#include <string_view>

#include "framework/modules/business_logic/configuration/ThresholdCalculatorConfiguration.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::BusinessLogic::Configuration {

// Node "businessLogic": the revenue ladders of the three destinations.
class BusinessLogicConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "businessLogic";
    static constexpr std::string_view DefaultNodeFileName = "Business Logic Config Node";

    BusinessLogicConfigNode();

    bool importFirebaseConfig = true;
    ThresholdCalculatorConfiguration firebaseAdRevenueThresholds;
    ThresholdCalculatorConfiguration mmpAdRevenueThresholds;
    ThresholdCalculatorConfiguration facebookAdRevenueThresholds;

    std::string_view Key() const override { return ConfigKey; }
    // Only the Firebase ladder is put in order; the others are used as configured.
    bool Validate() override;

    ENGINE_FIELDS(BusinessLogicConfigNode, importFirebaseConfig, firebaseAdRevenueThresholds, mmpAdRevenueThresholds,
                  facebookAdRevenueThresholds)
    LUMORA_FIELDS_BASE(BusinessLogicConfigNode, ConfigNode)
};

}  // namespace Lumora::BusinessLogic::Configuration
