#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/docui/Label.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A horizontal slider over [lowValue, highValue]; the value is held inside
// the bounds and a change raises the new value. New bounds hold the value
// inside them silently. Its label is its first element; the layout puts the
// track to the label's right.
class Slider : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::Slider;
    Slider(const std::string& labelText, float low, float high);

    Label& labelElement() const { return *label_; }
    float lowValue() const { return low_; }
    float highValue() const { return high_; }
    float value() const { return value_; }
    void SetLowValue(float low);
    void SetHighValue(float high);
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue) { value_ = Clamped(newValue); }
    Event<float>& valueChanged() { return valueChanged_; }
    // The track in panel units, as the last layout placed it.
    const Rect& trackRect() const { return track_; }
    void SetTrackRect(const Rect& track) { track_ = track; }
    // The value at a horizontal panel position over the track.
    float ValueAtTrackX(float x) const;

    std::string_view TypeName() const override { return "Slider"; }
    std::string Describe() const override;

private:
    float Clamped(float v) const;

    std::shared_ptr<Label> label_;
    float low_;
    float high_;
    float value_;
    Event<float> valueChanged_;
    Rect track_;
};

}  // namespace Engine::DocUi
