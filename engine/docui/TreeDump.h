#pragma once
#include <string>

#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A text form of an element tree, one element a line, indented by depth:
// type, "#name", ".class" each, then what the element describes.
class TreeDump {
public:
    static std::string Of(const VisualElement& element);
    // One line of the dump, without indent.
    static std::string Line(const VisualElement& element);
};

}  // namespace Engine::DocUi
