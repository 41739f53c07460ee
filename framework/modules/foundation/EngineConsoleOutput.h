#pragma once
#include <mutex>

#include "framework/modules/foundation/ILoggerOutput.h"

namespace Lumora::FilteredLogger::Output {

// Writes into the engine's console log (whose message callback the tester
// console listens to): errors, warnings and infos; other severities are dropped.
class EngineConsoleOutput : public ILoggerOutput {
public:
    static constexpr const char* FullName = "Lumora.FilteredLogger.Output.EngineConsoleOutput";

    void Log(std::string_view message, std::uint32_t priority, Severity severity, const LogContext& context) override;
    void Log(std::string_view message, std::uint32_t priority, Severity severity) override;

private:
    void Write(std::string_view message, Severity severity, std::string_view context);
    std::mutex mutex_;
};

}  // namespace Lumora::FilteredLogger::Output
