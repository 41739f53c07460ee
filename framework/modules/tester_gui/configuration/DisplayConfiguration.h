#pragma once
#include <string>

#include "engine/core/Fields.h"

namespace Lumora::TesterGUI::Configuration {

// How the overlay's document is drawn: its panel's sorting order and the
// packaged layout and panel settings it loads.
struct DisplayConfiguration {
    float sortingOrder = 100.0f;
    std::string panelSettingsFileName = "TesterGUI_PanelSettings";
    std::string uxmlFileName = "TesterGUI_Layout";
    bool showAutoScrollOnMain = true;

    ENGINE_FIELDS(DisplayConfiguration, sortingOrder, panelSettingsFileName, uxmlFileName, showAutoScrollOnMain)
};

}  // namespace Lumora::TesterGUI::Configuration
