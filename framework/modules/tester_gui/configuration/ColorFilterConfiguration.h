#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/tester_gui/configuration/ConfigColor.h"

namespace Lumora::TesterGUI::Configuration {

// A console colour filter: lines holding the text take the colour.
struct ColorFilterConfiguration {
    std::string filterString = "OrvexSelector";
    ConfigColor color{0.0f, 1.0f, 0.0f, 1.0f};
    bool enabled = true;

    ENGINE_FIELDS(ColorFilterConfiguration, filterString, color, enabled)
};

}  // namespace Lumora::TesterGUI::Configuration
