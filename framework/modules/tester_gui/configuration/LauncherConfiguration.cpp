#include "framework/modules/tester_gui/configuration/LauncherConfiguration.h"

namespace Lumora::TesterGUI::Configuration {

// The built-in access code, for a node that names none.
LauncherConfiguration::LauncherConfiguration() {
    using Launcher::ScreenCorner;
    sequence = std::vector<ScreenCorner>{ScreenCorner::TopLeft, ScreenCorner::TopRight, ScreenCorner::BottomRight,
                                         ScreenCorner::BottomLeft};
}

}  // namespace Lumora::TesterGUI::Configuration
