/*
 * Keeps a slider's value within its range: changes to the value, range or rounding pass through
 * Fit, and SetValue notifies only on a difference.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

float Slider::Fit(float value) const {
    // NaN would pass through std::clamp and never equal the stored value.
    if (std::isnan(value)) value = minValue_;
    value = std::clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetRange(float minValue, float maxValue) {
    // Written as a negation so that NaN bounds are refused too.
    if (!(minValue <= maxValue)) throw std::invalid_argument("Slider: the minimum must not exceed the maximum");
    minValue_ = minValue;
    maxValue_ = maxValue;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    SetValue(value_);
}

void Slider::SetValue(float value) {
    const float fitted = Fit(value);
    if (fitted == value_) return;
    value_ = fitted;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

// For 10 to 20, 0.25 gives 12.5, or 13 with whole numbers.
void Slider::SetNormalizedValue(float value) { SetValue(minValue_ + (maxValue_ - minValue_) * value); }

}  // namespace Engine
