#pragma once
#include "engine/core/Fields.h"

namespace Lumora::TesterGUI::Configuration {

// Whether the overlay shows at start, is switched off, or comes back as it was left.
struct GeneralConfiguration {
    bool showOnStartup = false;
    // No show at start, no gesture launcher, no console capture.
    bool disableTesterGUI = false;
    bool rememberStateBetweenSessions = true;

    ENGINE_FIELDS(GeneralConfiguration, showOnStartup, disableTesterGUI, rememberStateBetweenSessions)
};

}  // namespace Lumora::TesterGUI::Configuration
