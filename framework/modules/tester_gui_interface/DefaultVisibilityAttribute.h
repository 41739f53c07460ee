#pragma once
#include <string>

namespace Lumora::TesterGUI {

// A tool panel's visibility when the tester GUI's node names it nowhere:
// registered on the panel's class as this attribute, "true" or "false".
struct DefaultVisibilityAttribute {
    static constexpr const char* Name = "Lumora.TesterGUI.DefaultVisibilityAttribute";

    bool enabledByDefault = true;

    std::string Value() const { return enabledByDefault ? "true" : "false"; }
};

}  // namespace Lumora::TesterGUI
