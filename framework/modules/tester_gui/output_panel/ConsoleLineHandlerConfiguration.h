#pragma once
#include <cstdint>

#include "framework/modules/tester_gui/configuration/ConsoleConfiguration.h"

namespace Lumora::TesterGUI::Output {

// The console's display settings, shared by the panel, its line handler and
// the console tool panel. `settings` is the panel's own copy of the node's
// console section: the colour sub-panel switches its filters on and off.
struct ConsoleLineHandlerConfiguration {
    Configuration::ConsoleConfiguration settings;
    bool enableColorFiltering = false;
    bool dimNotColored = true;
    float notColoredOpacity = 0.4f;
    bool lineNumbers = false;
    bool caseInsensitive = false;
    bool invertFilter = false;
    // Negative: never trim.
    std::int32_t maxMessageLen = 300;
    bool useMessageZoom = false;
    std::int32_t zoomStart = 20;
    std::int32_t zoomLength = 200;
};

}  // namespace Lumora::TesterGUI::Output
