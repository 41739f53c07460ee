#pragma once
#include <string>

#include "engine/docui/Style.h"
#include "engine/docui/VisualElement.h"

namespace Engine::DocUi {

// The inline style in text, so a tree can be read back with its styling:
// only what differs from the defaults, as "name:value" separated by blanks
// (lengths "4px" or "25%", colours "rgba(r,g,b,a)").
class StyleDump {
public:
    static std::string Of(const Style& style);
    // The tree dump with each element's style text in braces after its line.
    static std::string Tree(const VisualElement& element);
};

}  // namespace Engine::DocUi
