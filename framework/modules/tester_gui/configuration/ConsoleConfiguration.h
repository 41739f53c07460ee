#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/tester_gui/configuration/ColorFilterConfiguration.h"

namespace Lumora::TesterGUI::Configuration {

// The console's settings: whether it shows, its buffers, its colour presets
// (all off by default) and the options of its text-match filter.
struct ConsoleConfiguration {
    ConsoleConfiguration();

    bool showConsole = true;
    std::int32_t bufferLength = 3000;
    std::int32_t bufferRemoveChunk = 100;
    std::int32_t maxMessageLen = 300;
    std::vector<ColorFilterConfiguration> colorFilters;
    std::vector<std::string> predefinedFilters;

    ENGINE_FIELDS(ConsoleConfiguration, showConsole, bufferLength, bufferRemoveChunk, maxMessageLen, colorFilters,
                  predefinedFilters)
};

}  // namespace Lumora::TesterGUI::Configuration
