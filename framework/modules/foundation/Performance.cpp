/*
 * Times named stretches of code with the steady clock and reports them through whichever logger is
 * available. StartExecution opens a stopwatch in a shared map, EndExecution stops it and logs the
 * result, and the TryGet methods read it while running or afterwards. One mutex guards the map,
 * and each message is written after that mutex is released.
 */
#include "framework/modules/foundation/Performance.h"

#include "engine/log/Log.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Diagnostics {

namespace {
constexpr std::int64_t TicksPerSecond = 10'000'000;

// Whole ticks, rounded toward zero: 1,234,567 ns gives 12,345 ticks.
std::int64_t Ticks(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
}
}  // namespace

std::map<std::string, Performance::Stopwatch, std::less<>>& Performance::RegisteredExecutions() {
    static std::map<std::string, Stopwatch, std::less<>> executions;
    return executions;
}

std::mutex& Performance::Mutex() {
    static std::mutex mutex;
    return mutex;
}

void Performance::Write(bool info, const std::string& text) {
    // The logger may be what is being timed while it is built.
    if (!Log::IsCreated()) {
        if (info) Engine::Log::Info(text);
        else Engine::Log::Warning(text);
        return;
    }
    if (info) Log::Info(text);
    else Log::Warning(text);
}

void Performance::StartExecution(std::string_view key) {
    std::lock_guard lock(Mutex());
    // A key used before gets its old stopwatch back, and the lines below restart it, so the
    // earlier result is lost.
    Stopwatch& watch = RegisteredExecutions()[std::string(key)];
    watch.started = std::chrono::steady_clock::now();
    watch.elapsed = {};
    watch.running = true;
}

void Performance::EndExecution(std::string_view key) {
    std::string text;
    {
        std::lock_guard lock(Mutex());
        auto& executions = RegisteredExecutions();
        auto it = executions.find(key);
        // Covers both a key never started and one already ended; a second EndExecution keeps the
        // first result.
        if (it == executions.end() || !it->second.running) {
            text = Engine::TextFormat::FormatComposite("{0} The key \"{1}\" not being currently measured. ignoring", Preamble, key);
        } else {
            it->second.elapsed = std::chrono::steady_clock::now() - it->second.started;
            it->second.running = false;
            const std::int64_t ticks = Ticks(it->second.elapsed);
            text = Engine::TextFormat::FormatComposite("{0} Execution of \"{1}\" took {2} ms ({3} ticks)", Preamble, key,
                                                 ticks / 10'000, ticks);
        }
    }
    // Outside the lock, because a logger that uses these stopwatches itself would deadlock on the
    // mutex.
    Write(true, text);
}

bool Performance::TryGetExecutionTimeTicks(std::string_view key, std::int64_t& ticks) {
    {
        std::lock_guard lock(Mutex());
        auto& executions = RegisteredExecutions();
        auto it = executions.find(key);
        if (it != executions.end()) {
            // A running stopwatch gives the time so far and goes on running.
            const auto elapsed = it->second.running ? std::chrono::steady_clock::now() - it->second.started : it->second.elapsed;
            ticks = Ticks(elapsed);
            return true;
        }
    }
    Write(false, Engine::TextFormat::FormatComposite("{0} The key \"{1}\" has not been measured", Preamble, key));
    return false;
}

bool Performance::TryGetExecutionTimeSeconds(std::string_view key, double& seconds) {
    std::int64_t ticks = 0;
    if (!TryGetExecutionTimeTicks(key, ticks)) return false;
    // The cast makes this a floating-point division, so 25,000,000 ticks give 2.5 seconds.
    seconds = static_cast<double>(ticks) / TicksPerSecond;
    return true;
}

}  // namespace Lumora::Diagnostics
