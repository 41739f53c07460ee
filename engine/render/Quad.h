#pragma once
#include <cmath>

#include "engine/math/Vector2.h"

namespace Engine::Render {

// A parallelogram on the screen (pixels, y up): the points origin + s u + t v
// for s and t in [0, 1). Rectangles seen through an orthographic camera or a
// canvas transform stay parallelograms, so one shape serves everything drawn.
struct Quad {
    Vector2 origin;
    Vector2 u;
    Vector2 v;

    bool IsFinite() const {
        return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(u.x) && std::isfinite(u.y) &&
               std::isfinite(v.x) && std::isfinite(v.y);
    }
};

}  // namespace Engine::Render
