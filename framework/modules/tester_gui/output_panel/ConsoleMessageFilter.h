#pragma once
#include <string>
#include <vector>

#include "framework/modules/tester_gui/output_panel/ConsoleMessage.h"

namespace Lumora::TesterGUI::Output {

// The console's text filter: a message passes when it contains one of the
// strings (the reverse when inverted). The strings are used as stored; with
// ignoreCase only the text is lower-cased, the panel lowers the strings.
class ConsoleMessageFilter {
public:
    void SetFilters(const std::vector<std::string>& filters, bool invertFilter) {
        invert = invertFilter;
        filterStrings = filters;
    }
    bool ShouldDisplayMessage(const ConsoleMessage& message) const;

    std::vector<std::string> filterStrings;
    bool ignoreCase = false;
    bool invert = false;
};

}  // namespace Lumora::TesterGUI::Output
