#pragma once
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace Lumora::Advertisements::DummyProvider {

// A colour as the configuration stores it (r, g, b, a in 0..1).
struct DummyAdColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    Engine::Color ToColor() const { return {r, g, b, a}; }
    bool operator==(const DummyAdColor&) const = default;

    ENGINE_FIELDS(DummyAdColor, r, g, b, a)
};

}  // namespace Lumora::Advertisements::DummyProvider
