#pragma once
#include <cstdint>
#include <string_view>

#include "framework/modules/foundation/LogContext.h"
#include "framework/modules/foundation/Severity.h"

namespace Lumora::FilteredLogger::Output {

// Where admitted messages go. Any thread may call; an output serialises its own writes.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;
    virtual void Log(std::string_view message, std::uint32_t priority, Severity severity, const LogContext& context) = 0;
    virtual void Log(std::string_view message, std::uint32_t priority, Severity severity) = 0;
};

}  // namespace Lumora::FilteredLogger::Output
