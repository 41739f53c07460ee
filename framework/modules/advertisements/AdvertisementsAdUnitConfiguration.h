#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::Advertisements {

// One ad unit's entry of "AdvertisementsConfigNode"; matched by the simple
// name of the format's result interface.
class AdvertisementsAdUnitConfiguration {
public:
    static constexpr const char* DefaultSelectorType = "Lumora.Advertisements.Selectors.OrvexSelector`1";

    std::string adUnitName;
    std::string adUnitResultType;
    std::string selectorType = DefaultSelectorType;
    bool autoPrepare = true;

    bool AutoPrepareOnFinished() const { return autoPrepare; }

    ENGINE_FIELDS(AdvertisementsAdUnitConfiguration, adUnitName, adUnitResultType, selectorType, autoPrepare)
};

}  // namespace Lumora::Advertisements
