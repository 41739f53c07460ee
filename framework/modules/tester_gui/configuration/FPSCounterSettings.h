#pragma once
#include <cstdint>

#include "engine/core/Fields.h"
#include "framework/modules/tester_gui/configuration/ConfigColor.h"
#include "framework/modules/tester_gui/configuration/ConfigRect.h"

namespace Lumora::TesterGUI::Configuration {

// The FPS graph's settings.
struct FPSCounterSettings {
    bool captureInTheBackground = true;
    std::int32_t sampleCount = 240;
    std::int32_t textureHeight = 40;
    ConfigColor plotColor{0.0f, 1.0f, 0.0f, 1.0f};
    ConfigColor guidesColor{0.2f, 0.7f, 0.7f, 0.5f};
    ConfigColor bgColor{0.12f, 0.4f, 0.3f, 0.6f};
    ConfigColor bgColorAlt{0.4f, 0.5f, 0.5f, 0.6f};
    ConfigColor markerColor{0.9f, 0.2f, 0.2f, 1.0f};
    ConfigRect initialRectNormalized{0.01f, 0.01f, 0.98f, 0.2f};
    std::int32_t fontSize = 20;
    float opacity = 0.6f;
    float textureRefreshInterval = 0.1f;

    ENGINE_FIELDS(FPSCounterSettings, captureInTheBackground, sampleCount, textureHeight, plotColor, guidesColor,
                  bgColor, bgColorAlt, markerColor, initialRectNormalized, fontSize, opacity, textureRefreshInterval)
};

}  // namespace Lumora::TesterGUI::Configuration
