#pragma once
#include <optional>

namespace Engine::DocUi {

enum class LengthUnit { Pixel, Percent };

// A style length: pixels or a percentage of the parent's size; negative values allowed.
struct Length {
    float value = 0.0f;
    LengthUnit unit = LengthUnit::Pixel;

    static constexpr Length Pixels(float v) { return {v, LengthUnit::Pixel}; }
    static constexpr Length Percent(float v) { return {v, LengthUnit::Percent}; }
    constexpr bool operator==(const Length&) const = default;
    // Its size against `basis` (what a percentage is of); an unset length is 0.
    static constexpr float Of(const std::optional<Length>& length, float basis) {
        if (!length) return 0.0f;
        return length->unit == LengthUnit::Percent ? basis * length->value / 100.0f : length->value;
    }
};

}  // namespace Engine::DocUi
