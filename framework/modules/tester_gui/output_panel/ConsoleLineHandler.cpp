/*
 * Turns messages of the current list into console rows. A row is made empty and filled later by
 * index, at which point its text and colour are worked out from the message and the shared
 * settings. Nothing is cached, so a changed setting shows as soon as the rows are bound again.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleLineHandler.h"

#include <algorithm>
#include <string>

#include "engine/docui/Label.h"
#include "engine/text/StringUtil.h"
#include "engine/text/Utf16.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/tester_gui/styles/UIStyles.h"

namespace Lumora::TesterGUI::Output {

using Styles::UIStyles;

ConsoleLineHandler::ConsoleLineHandler(std::shared_ptr<ConsoleLineHandlerConfiguration> lineSettings)
    : settings(std::move(lineSettings)) {}

std::shared_ptr<Engine::DocUi::VisualElement> ConsoleLineHandler::MakeItem() const {
    return std::make_shared<Engine::DocUi::Label>();
}

// A missing buffer counts as empty, so every index is then refused. A refused index is logged and
// leaves the row's earlier text and colour in place.
void ConsoleLineHandler::BindItem(Engine::DocUi::VisualElement& element, int index) const {
    const int count = buffer != nullptr ? buffer->Count() : 0;
    if (index < 0 || index >= count) {
        Log::Error("requested index " + std::to_string(index) + " is larger than " + std::to_string(count));
        return;
    }
    auto* label = Engine::DocUi::ElementAs<Engine::DocUi::Label>(&element);
    if (label == nullptr) return;
    const ConsoleMessage& message = (*buffer)[index];
    label->text = LineText(message);
    label->style.color = LineColor(message);
}

// Zoom takes precedence over trimming. The limit counts UTF-16 units, not bytes: 200 two-byte
// letters take 400 bytes but 200 units, so a limit of 300 leaves them whole.
std::string ConsoleLineHandler::LineText(const ConsoleMessage& message) const {
    const ConsoleLineHandlerConfiguration& config = *settings;
    const std::string_view text = message.message;
    std::string shown;
    if (config.useMessageZoom) {
        const std::size_t length = Engine::Utf16::Length(text);
        // Negative settings become 0 before the cast, which would otherwise yield a huge size. For
        // a text of 100 units, start 20 and length 200 show the 80 units that remain; a start of
        // 160 is pulled back to 100 and shows empty brackets.
        const std::size_t start = std::min(static_cast<std::size_t>(std::max(config.zoomStart, 0)), length);
        const std::size_t count = std::min(length - start, static_cast<std::size_t>(std::max(config.zoomLength, 0)));
        shown = "〖  ";
        shown += Engine::Utf16::Substring(text, start, count);
        shown += " 〗";
    } else if (config.maxMessageLen >= 0 && text.size() > static_cast<std::size_t>(config.maxMessageLen) &&
               Engine::Utf16::Length(text) > static_cast<std::size_t>(config.maxMessageLen)) {
        // (A text no longer in bytes than the limit cannot be longer in code units.)
        shown = Engine::Utf16::Prefix(text, static_cast<std::size_t>(config.maxMessageLen));
        shown += TrimmedSuffix;
    } else {
        shown = text;
    }
    // Added last, so the number takes nothing from the zoom window or the trim limit.
    if (config.lineNumbers) shown = std::to_string(message.sequenceNumber) + " " + shown;
    return shown;
}

// While colour filtering is on, the log type plays no part: the first enabled filter found in the
// message decides, so the filters' order matters, and a message without a match is dimmed. An
// empty filter string is found in every text.
Engine::Color ConsoleLineHandler::LineColor(const ConsoleMessage& message) const {
    const ConsoleLineHandlerConfiguration& config = *settings;
    if (config.enableColorFiltering) {
        const std::string text =
            config.caseInsensitive ? Engine::TextFormat::ToLowerInvariant(message.message) : message.message;
        for (const auto& filter : config.settings.colorFilters) {
            if (!filter.enabled) continue;
            const std::string part =
                config.caseInsensitive ? Engine::TextFormat::ToLowerInvariant(filter.filterString) : filter.filterString;
            if (text.find(part) != std::string::npos) return filter.color.ToColor();
        }
        return UIStyles::dimColor;
    }
    switch (message.type) {
        case ConsoleLogType::Error: return UIStyles::errorColor;
        case ConsoleLogType::Warning: return UIStyles::warningColor;
        default: return UIStyles::normalColor;
    }
}

}  // namespace Lumora::TesterGUI::Output
