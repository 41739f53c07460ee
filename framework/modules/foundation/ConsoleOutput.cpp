/*
 * Writes Info, Warning and Error messages to standard output and drops other severities; a mutex
 * keeps one instance's lines whole.
 */
#include "framework/modules/foundation/ConsoleOutput.h"

#include <cstdio>

namespace Lumora::FilteredLogger::Output {

void ConsoleOutput::Log(std::string_view message, std::uint32_t priority, Severity severity, const LogContext&) {
    Log(message, priority, severity);
}

void ConsoleOutput::Log(std::string_view message, std::uint32_t, Severity severity) {
    if (severity != Severity::Info && severity != Severity::Warning && severity != Severity::Error) return;
    std::lock_guard lock(mutex_);
    // Written by length, because a string_view need not end in a zero byte.
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace Lumora::FilteredLogger::Output
