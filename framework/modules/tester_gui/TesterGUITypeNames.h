#pragma once
#include <string>
#include <string_view>

namespace Lumora::TesterGUI {

// Names of tool panel classes: the simple name, and the linguistic order
// the overlay lists them in.
class TesterGUITypeNames {
public:
    // The part after the last '.'.
    static std::string SimpleName(std::string_view fullName);
    // Culture-invariant linguistic order: letters compared without case first
    // ("_" and digits before letters), then lowercase before uppercase, then ordinal.
    static bool LinguisticLess(std::string_view a, std::string_view b);
};

}  // namespace Lumora::TesterGUI
