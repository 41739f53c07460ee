#pragma once
#include <string>

#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

class Label : public VisualElement {
public:
    Label() = default;
    explicit Label(std::string labelText) : text(std::move(labelText)) {}

    std::string text;

    std::string_view TypeName() const override { return "Label"; }
    std::string Describe() const override { return "\"" + text + "\""; }
};

}  // namespace Engine::DocUi
