/*
 * An element holding one text that callers read and write directly, so a change raises no event;
 * Describe returns it in quotes for listings.
 */
#pragma once
#include <string>

#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

class Label : public VisualElement {
public:
    static constexpr ElementKind Kind = ElementKind::Label;
    Label() : VisualElement(ElementKind::Label) {}
    explicit Label(std::string labelText) : VisualElement(ElementKind::Label), text(std::move(labelText)) {}

    std::string text;

    std::string_view TypeName() const override { return "Label"; }
    std::string Describe() const override { return "\"" + text + "\""; }
};

}  // namespace Engine::DocUi
