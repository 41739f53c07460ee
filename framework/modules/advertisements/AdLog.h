/*
 * Packs typed arguments into an array of Log::FormatArg and passes them to the logger as one span.
 */
#pragma once
#include <span>

#include "framework/modules/foundation/Log.h"

namespace Lumora::Advertisements {

// Composite-format log lines with any number of arguments.
class AdLog {
public:
    template <class... A>
    static void Info(Log::Format format, const A&... args) {
        // The array lives until this function returns, so the span is valid only during the call.
        const Log::FormatArg packed[] = {Log::FormatArg(args)...};
        Log::InfoFormat(format, std::span<const Log::FormatArg>(packed));
    }
    template <class... A>
    static void Error(Log::Format format, const A&... args) {
        const Log::FormatArg packed[] = {Log::FormatArg(args)...};
        Log::ErrorFormat(format, std::span<const Log::FormatArg>(packed));
    }
};

}  // namespace Lumora::Advertisements
