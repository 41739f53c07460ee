#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A labelled line of editable text; a change raises the previous and the new
// text, an equal text nothing. A tap focuses it; typing replaces its text.
class TextField : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::TextField;
    TextField() : VisualElement(ElementKind::TextField) {}
    explicit TextField(std::string labelText, std::string initial = {})
        : VisualElement(ElementKind::TextField), label(std::move(labelText)), value_(std::move(initial)) {}

    std::string label;
    const std::string& value() const { return value_; }
    void SetValue(std::string newValue) {
        if (newValue == value_) return;
        std::string previous = std::move(value_);
        value_ = std::move(newValue);
        const std::string current = value_;  // a handler may change it again
        valueChanged_.Invoke(previous, current);
    }
    void SetValueWithoutNotify(std::string newValue) { value_ = std::move(newValue); }
    Event<const std::string&, const std::string&>& valueChanged() { return valueChanged_; }

    std::string_view TypeName() const override { return "TextField"; }
    std::string Describe() const override { return "\"" + label + "\" = \"" + value_ + "\""; }

private:
    std::string value_;
    Event<const std::string&, const std::string&> valueChanged_;
};

}  // namespace Engine::DocUi
