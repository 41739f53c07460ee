#pragma once
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace Lumora::TesterGUI::Configuration {

// A colour as the tester GUI's node stores it: four floats (r, g, b, a).
struct ConfigColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    Engine::Color ToColor() const { return {r, g, b, a}; }
    bool operator==(const ConfigColor&) const = default;

    ENGINE_FIELDS(ConfigColor, r, g, b, a)
};

}  // namespace Lumora::TesterGUI::Configuration
