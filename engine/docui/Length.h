#pragma once

namespace Engine::DocUi {

enum class LengthUnit { Pixel, Percent };

// A style length: pixels or a percentage of the parent's size; negative values allowed.
struct Length {
    float value = 0.0f;
    LengthUnit unit = LengthUnit::Pixel;

    static constexpr Length Pixels(float v) { return {v, LengthUnit::Pixel}; }
    static constexpr Length Percent(float v) { return {v, LengthUnit::Percent}; }
    constexpr bool operator==(const Length&) const = default;
};

}  // namespace Engine::DocUi
