/*
 * Gives the console's messages a list type of their own, either shedding its oldest entries past a
 * limit or built whole from the lines of a file.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/modules/tester_gui/output_panel/ConsoleMessage.h"
#include "framework/modules/tester_gui/output_panel/LimitedList.h"

namespace Lumora::TesterGUI::Output {

class MessageList : public LimitedList<ConsoleMessage> {
public:
    MessageList(std::int32_t capacity, std::int32_t removeOverlap) : LimitedList(capacity, removeOverlap) {}
    // Unbounded: one Log message per line, numbered from 1.
    explicit MessageList(std::vector<std::string> lines);
};

}  // namespace Lumora::TesterGUI::Output
