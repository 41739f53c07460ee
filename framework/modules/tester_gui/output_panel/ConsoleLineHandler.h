#pragma once
#include <memory>

#include "engine/docui/VisualElement.h"
#include "engine/math/Color.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLineHandlerConfiguration.h"
#include "framework/modules/tester_gui/output_panel/MessageList.h"

namespace Lumora::TesterGUI::Output {

// Makes and fills the console list's rows from the list currently shown:
// trimmed or zoomed text (lengths in UTF-16 code units), line numbers, and the
// colour of the log type or of the first matching colour filter.
class ConsoleLineHandler {
public:
    static constexpr const char* TrimmedSuffix = " (log trimmed)";

    explicit ConsoleLineHandler(std::shared_ptr<ConsoleLineHandlerConfiguration> settings);

    void SetBuffer(const MessageList* list) { buffer = list; }
    std::shared_ptr<Engine::DocUi::VisualElement> MakeItem() const;
    void BindItem(Engine::DocUi::VisualElement& element, int index) const;

    // The text a row shows for the message, and its colour.
    std::string LineText(const ConsoleMessage& message) const;
    Engine::Color LineColor(const ConsoleMessage& message) const;

    std::shared_ptr<ConsoleLineHandlerConfiguration> settings;
    const MessageList* buffer = nullptr;
};

}  // namespace Lumora::TesterGUI::Output
