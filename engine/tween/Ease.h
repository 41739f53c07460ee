#pragma once
#include <cstdint>

namespace Engine {

// Easing curves of the tween engine. OutQuad is the default of a new tween.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// Eased progress for t in [0, 1]. Ends are exact: 0 gives 0 and 1 gives 1 for
// every curve, so a tween that finishes lands exactly on its end value. The
// back curves overshoot (OutBack goes above 1 before settling on 1).
float EaseValue(Ease ease, float t);


}  // namespace Engine
