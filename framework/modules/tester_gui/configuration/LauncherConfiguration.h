#pragma once
#include <optional>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/tester_gui/launcher/ScreenCorner.h"

namespace Lumora::TesterGUI::Configuration {

// The corner gesture: the corners to visit in order (at least three for the
// launcher to start) and each zone's size as a fraction of the screen.
struct LauncherConfiguration {
    LauncherConfiguration();

    std::optional<std::vector<Launcher::ScreenCorner>> sequence;
    float cornerSize = 0.2f;

    ENGINE_FIELDS(LauncherConfiguration, sequence, cornerSize)
};

}  // namespace Lumora::TesterGUI::Configuration
