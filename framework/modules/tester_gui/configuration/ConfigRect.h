#pragma once
#include "engine/core/Fields.h"

namespace Lumora::TesterGUI::Configuration {

// A rectangle as fractions of the screen (x, y, width, height).
struct ConfigRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const ConfigRect&) const = default;

    ENGINE_FIELDS(ConfigRect, x, y, width, height)
};

}  // namespace Lumora::TesterGUI::Configuration
