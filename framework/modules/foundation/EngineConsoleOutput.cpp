/*
 * Maps logger severities to engine log types and writes the message to the engine's log, one at a
 * time under a lock. Priority plays no part in the result.
 */
#include "framework/modules/foundation/EngineConsoleOutput.h"

#include "engine/log/Log.h"

namespace Lumora::FilteredLogger::Output {

void EngineConsoleOutput::Log(std::string_view message, std::uint32_t priority, Severity severity,
                              const LogContext& context) {
    // A context whose object is gone is not asked for its name; the message is written without
    // one.
    if (!context.IsAlive()) {
        Log(message, priority, severity);
        return;
    }
    Write(message, severity, context.Name());
}

void EngineConsoleOutput::Log(std::string_view message, std::uint32_t, Severity severity) { Write(message, severity, {}); }

void EngineConsoleOutput::Write(std::string_view message, Severity severity, std::string_view context) {
    Engine::LogType type;
    switch (severity) {
        case Severity::Error: type = Engine::LogType::Error; break;
        case Severity::Warning: type = Engine::LogType::Warning; break;
        case Severity::Info: type = Engine::LogType::Log; break;
        // Leaves before the lock is taken.
        default: return;
    }
    std::lock_guard lock(mutex_);
    Engine::Log::Write(type, message, context);
}

}  // namespace Lumora::FilteredLogger::Output
