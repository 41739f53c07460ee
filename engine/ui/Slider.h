#pragma once
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A value between a minimum and a maximum, rounded when whole numbers are asked.
class Slider final : public Selectable {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    SceneEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // min must not exceed max (std::invalid_argument); the value is clamped again.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    // Clamped (and rounded); tells onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value) { value_ = Fit(value); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

private:
    float Fit(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace Engine
