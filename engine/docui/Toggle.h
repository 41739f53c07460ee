/*
 * Holds a labelled boolean and tells its subscribers when SetValue really changes it.
 */
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A labelled on/off control; a change raises the new value, an equal value nothing.
class Toggle : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::Toggle;
    Toggle() : VisualElement(ElementKind::Toggle) {}
    explicit Toggle(std::string labelText) : VisualElement(ElementKind::Toggle), label(std::move(labelText)) {}

    std::string label;
    bool value() const { return value_; }
    void SetValue(bool newValue) {
        // This check also ends feedback loops: a handler that sets the same value again raises
        // nothing.
        if (newValue == value_) return;
        // Stored before the event, so a handler that reads value() sees the new state.
        value_ = newValue;
        valueChanged_.Invoke(newValue);
    }
    // For bringing the control in line with outside state without running the handlers.
    void SetValueWithoutNotify(bool newValue) { value_ = newValue; }
    Event<bool>& valueChanged() { return valueChanged_; }

    std::string_view TypeName() const override { return "Toggle"; }
    std::string Describe() const override { return "\"" + label + "\" = " + (value_ ? "True" : "False"); }

private:
    bool value_ = false;
    Event<bool> valueChanged_;
};

}  // namespace Engine::DocUi
