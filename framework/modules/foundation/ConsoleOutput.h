#pragma once
#include <mutex>

#include "framework/modules/foundation/ILoggerOutput.h"

namespace Lumora::FilteredLogger::Output {

// One line per message on standard output; the context is ignored.
class ConsoleOutput : public ILoggerOutput {
public:
    static constexpr const char* FullName = "Lumora.FilteredLogger.Output.ConsoleOutput";

    void Log(std::string_view message, std::uint32_t priority, Severity severity, const LogContext& context) override;
    void Log(std::string_view message, std::uint32_t priority, Severity severity) override;

private:
    std::mutex mutex_;
};

}  // namespace Lumora::FilteredLogger::Output
