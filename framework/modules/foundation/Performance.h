/*
 * Declares a static-only stopwatch service whose state sits behind private accessors, so all
 * callers in the program share one set of keys.
 */
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Lumora::Diagnostics {

// Named stopwatches whose results are logged (ticks are 100 ns).
class Performance {
public:
    static constexpr std::string_view Preamble = "Performance:";

    static void StartExecution(std::string_view key);
    static void EndExecution(std::string_view key);
    static bool TryGetExecutionTimeTicks(std::string_view key, std::int64_t& ticks);
    static bool TryGetExecutionTimeSeconds(std::string_view key, double& seconds);
    static void BeginProfilerSample(std::string_view) {}
    static void EndProfilerSample() {}

private:
    // While running is true only started counts; elapsed is valid once the stopwatch has been
    // ended.
    struct Stopwatch {
        std::chrono::steady_clock::time_point started;
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };
    static void Write(bool info, const std::string& text);
    // Callers must hold Mutex() for as long as they use the map or an entry in it.
    static std::map<std::string, Stopwatch, std::less<>>& RegisteredExecutions();
    static std::mutex& Mutex();
};

}  // namespace Lumora::Diagnostics
