/*
 * Holds the configured list from which ConsentService learns which view class asks for which
 * consent types.
 */
#pragma once
#include <string_view>
#include <vector>

#include "framework/modules/consent/ConsentTypeViewConfiguration.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::Privacy {

// Node "consent": the consent views, by consent type.
class ConsentConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "consent";

    // An entry may leave its view name empty: no view is then created, and for
    // AdvertisingIdentifier alone GetConsents reports Unavailable.
    std::vector<ConsentTypeViewConfiguration> consentTypeViewConfigurations;

    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(ConsentConfigNode, consentTypeViewConfigurations)
    LUMORA_FIELDS_BASE(ConsentConfigNode, ConfigNode)
};

}  // namespace Lumora::Privacy
