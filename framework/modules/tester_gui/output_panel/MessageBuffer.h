#pragma once
#include <cstdint>

#include "framework/modules/tester_gui/output_panel/ConsoleMessage.h"
#include "framework/modules/tester_gui/output_panel/buffers/Buffer.h"

namespace Lumora::TesterGUI::Output {

// A ring of console messages; the panel itself keeps its messages in lists.
class MessageBuffer : public Buffer<ConsoleMessage> {
public:
    explicit MessageBuffer(std::int32_t size) : Buffer(size) {}
};

}  // namespace Lumora::TesterGUI::Output
