#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A button: its text and the handlers a click runs. Elements added to it sit
// beside the text.
class Button : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::Button;
    Button() : VisualElement(ElementKind::Button) {}
    explicit Button(std::string buttonText) : VisualElement(ElementKind::Button), text(std::move(buttonText)) {}

    std::string text;
    Event<>& clicked() { return clicked_; }
    // As a press: runs the handlers in order; their exceptions reach the caller.
    void Click() { clicked_.Invoke(); }

    std::string_view TypeName() const override { return "Button"; }
    std::string Describe() const override { return "\"" + text + "\""; }

private:
    Event<> clicked_;
};

}  // namespace Engine::DocUi
