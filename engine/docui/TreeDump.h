#pragma once
#include <functional>
#include <string>

#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// A text form of an element tree, one element a line, indented by depth:
// type, "#name", ".class" each, then what the element describes.
class TreeDump {
public:
    // With a suffix, what it gives is appended to each element's line.
    static std::string Of(const VisualElement& element,
                          const std::function<std::string(const VisualElement&)>& suffix = {});
    // One line of the dump, without indent.
    static std::string Line(const VisualElement& element);
};

}  // namespace Engine::DocUi
