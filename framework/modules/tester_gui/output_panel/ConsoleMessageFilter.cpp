#include "framework/modules/tester_gui/output_panel/ConsoleMessageFilter.h"

#include "engine/text/StringUtil.h"

namespace Lumora::TesterGUI::Output {

bool ConsoleMessageFilter::ShouldDisplayMessage(const ConsoleMessage& message) const {
    // A byte search, which on valid UTF-8 finds what a code-unit search finds.
    const std::string lowered = ignoreCase ? Engine::TextFormat::ToLowerInvariant(message.message) : std::string();
    const std::string_view text = ignoreCase ? std::string_view(lowered) : std::string_view(message.message);
    for (const auto& part : filterStrings) {
        if (part.empty()) continue;
        if (text.find(part) != std::string_view::npos) return !invert;
    }
    return invert;
}

}  // namespace Lumora::TesterGUI::Output
