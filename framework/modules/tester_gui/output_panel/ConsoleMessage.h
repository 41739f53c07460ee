#pragma once
#include <cstdint>
#include <string>

#include "engine/log/Log.h"

namespace Lumora::TesterGUI::Output {

// The console's log types, numbered as its recordings and colours expect.
enum class ConsoleLogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// One captured or replayed console line; the stack trace is never filled.
struct ConsoleMessage {
    std::string message;
    std::string stackTrace;
    ConsoleLogType type = ConsoleLogType::Log;
    // 1-based: the capture counter, or the line number of a replayed file.
    std::int32_t sequenceNumber = 0;

    static ConsoleLogType TypeOf(Engine::LogType type) {
        switch (type) {
            case Engine::LogType::Error: return ConsoleLogType::Error;
            case Engine::LogType::Assert: return ConsoleLogType::Assert;
            case Engine::LogType::Warning: return ConsoleLogType::Warning;
            case Engine::LogType::Exception: return ConsoleLogType::Exception;
            case Engine::LogType::Log: break;
        }
        return ConsoleLogType::Log;
    }
};

}  // namespace Lumora::TesterGUI::Output
