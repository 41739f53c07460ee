#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels, origin at
// the bottom left; `deltaPosition` is the movement since the previous frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
