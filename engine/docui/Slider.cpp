/*
 * Holds a value between two bounds and maps track positions to values. SetValue raises a change,
 * while new bounds only pull the value inside.
 */
#include "engine/docui/Slider.h"

#include <algorithm>

#include "engine/text/NumberFormat.h"

namespace Engine::DocUi {

Slider::Slider(const std::string& labelText, float low, float high)
    : VisualElement(ElementKind::Slider), label_(std::make_shared<Label>(labelText)), low_(low), high_(high), value_(low) {
    HierarchyAdd(label_);
}

float Slider::Clamped(float v) const {
    // The bounds may be given in reverse, and std::clamp needs the lower one first.
    const float lo = std::min(low_, high_);
    const float hi = std::max(low_, high_);
    return std::clamp(v, lo, hi);
}

void Slider::SetValue(float newValue) {
    const float clamped = Clamped(newValue);
    if (clamped == value_) return;
    value_ = clamped;
    valueChanged_.Invoke(clamped);
}

void Slider::SetLowValue(float low) {
    low_ = low;
    value_ = Clamped(value_);
}

void Slider::SetHighValue(float high) {
    high_ = high;
    value_ = Clamped(value_);
}

float Slider::ValueAtTrackX(float x) const {
    // Without a laid-out track there is nothing to divide by, so the value stays.
    if (!(track_.width > 0.0f)) return value_;
    const float t = std::clamp((x - track_.x) / track_.width, 0.0f, 1.0f);
    // Reversed bounds work too: from 10 to 0, a quarter along gives 7.5.
    return low_ + (high_ - low_) * t;
}

std::string Slider::Describe() const {
    return "\"" + label_->text + "\" " + TextFormat::RoundTrip(value_) + " [" + TextFormat::RoundTrip(low_) + ", " +
           TextFormat::RoundTrip(high_) + "]";
}

}  // namespace Engine::DocUi
