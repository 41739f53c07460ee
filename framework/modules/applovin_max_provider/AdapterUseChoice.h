#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::Advertisements::AppLovinMAX {

// A mediation adapter chosen for a build (read when the build is made, not at run time).
struct AdapterUseChoice {
    std::string adapterName;
    bool use = true;
    bool isRequired = false;
    bool isDefault = false;

    ENGINE_FIELDS(AdapterUseChoice, adapterName, use, isRequired, isDefault)
};

}  // namespace Lumora::Advertisements::AppLovinMAX
