/*
 * Turns a file's lines into an unbounded list of console messages, moving each text and numbering
 * from 1.
 */
#include "framework/modules/tester_gui/output_panel/MessageList.h"

namespace Lumora::TesterGUI::Output {

MessageList::MessageList(std::vector<std::string> lines) : LimitedList(0, 0) {
    list.reserve(lines.size());
    std::int32_t number = 0;
    for (auto& line : lines) list.push_back({std::move(line), {}, ConsoleLogType::Log, ++number});
}

}  // namespace Lumora::TesterGUI::Output
