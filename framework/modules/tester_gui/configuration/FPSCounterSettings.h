#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Fields.h"
#include "framework/modules/tester_gui/configuration/ConfigColor.h"
#include "framework/modules/tester_gui/configuration/ConfigRect.h"

namespace Lumora::TesterGUI::Configuration {

// The FPS graph's settings.
struct FPSCounterSettings {
    using Color32 = std::array<std::uint8_t, 4>;
    // Bounds the counter holds the sizes in: fewer samples than the
    // background's sixteen stripes, or a picture big enough to exhaust
    // memory, are refused.
    static constexpr std::int32_t MinSampleCount = 16;
    static constexpr std::int32_t MaxSampleCount = 4096;
    static constexpr std::int32_t MinTextureHeight = 1;
    static constexpr std::int32_t MaxTextureHeight = 1024;

    // A channel in 0..1 as a byte: clamped, times 255 in single precision,
    // rounded to the nearest whole number with halves to even (0.7 -> 178).
    static std::uint8_t ToByte(float channel) {
        if (!(channel > 0.0f)) return 0;  // NaN too
        if (channel >= 1.0f) return 255;
        const float scaled = channel * 255.0f;
        return static_cast<std::uint8_t>(std::nearbyint(scaled));
    }
    static Color32 ToColor32(const ConfigColor& color) {
        return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }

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
