#pragma once
#include <cstdint>
#include <string>
#include <span>
#include <string_view>

#include "engine/text/CompositeFormat.h"

namespace Lumora::FilteredLogger {

// A format and its arguments, formatted only when an output takes the message.
struct MessageArgs {
    static constexpr std::int16_t ParametersCount = 32767;

    std::string_view format;  // borrowed for the call, like the arguments
    Engine::TextFormat::FormatArg arg1;
    Engine::TextFormat::FormatArg arg2;
    Engine::TextFormat::FormatArg arg3;
    std::int16_t argsCount = 0;
    std::span<const Engine::TextFormat::FormatArg> parameters;

    // Counts 1 to 3 use arg1..arg3, 32767 uses `parameters`, anything else
    // gives the format unchanged. Never throws: a bad placeholder or too few
    // arguments gives the format followed by the arguments.
    std::string ToString() const;
    // The same written over `out`, reusing its storage.
    void FormatInto(std::string& out) const;
};

}  // namespace Lumora::FilteredLogger
