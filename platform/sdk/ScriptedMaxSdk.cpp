/*
 * Answers questions about the recorded calls, for a test's assertions.
 */
#include "platform/sdk/ScriptedMaxSdk.h"

#include <algorithm>

namespace Platform {

std::vector<std::string> ScriptedMaxSdk::Methods() const {
    std::vector<std::string> names;
    names.reserve(calls.size());
    for (const Call& call : calls) names.push_back(call.method);
    return names;
}

// Compares the whole name, case included, and gives zero for a method never called.
std::size_t ScriptedMaxSdk::CountOf(const std::string& method) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& call) { return call.method == method; }));
}

}  // namespace Platform
