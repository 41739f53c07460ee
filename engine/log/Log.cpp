#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    std::uint64_t id;
    std::shared_ptr<Log::Handler> handler;
};

struct State {
    std::mutex mutex;
    std::vector<Entry> subscribers;
    std::uint64_t nextId = 1;
    std::atomic<bool> console{true};
    std::atomic<bool> consoleInfo{true};
    std::atomic<bool> developerConsole{false};
};

// Trivial, so it can still be read while the thread's objects are torn down.
thread_local bool logScratchGone = false;

struct LogScratch {
    LogMessage entry;
    std::vector<std::shared_ptr<Log::Handler>> snapshot;
    LogScratch() = default;
    LogScratch(const LogScratch&) = delete;
    LogScratch& operator=(const LogScratch&) = delete;
    ~LogScratch();
};

LogScratch& CurrentLogScratch() {
    thread_local struct Owned : LogScratch {
        ~Owned() { logScratchGone = true; }
    } scratch;
    return scratch;
}

LogScratch::~LogScratch() = default;

State& GetState() {
    static State state;  // the process console, shared by every world
    return state;
}

}  // namespace

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

LogSubscription::~LogSubscription() { Reset(); }

void LogSubscription::Reset() {
    if (id_ != 0) {
        Log::Unsubscribe(id_);
        id_ = 0;
    }
}

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
        case LogType::Assert: return "Assert";
    }
    return "Log";
}

void Log::Info(std::string_view message, std::string_view context) { Write(LogType::Log, message, context); }
void Log::Warning(std::string_view message, std::string_view context) { Write(LogType::Warning, message, context); }
void Log::Error(std::string_view message, std::string_view context) { Write(LogType::Error, message, context); }
void Log::Exception(const std::exception& error, std::string_view context) {
    Write(LogType::Exception, error.what(), context);
}

void Log::Write(LogType type, std::string_view message, std::string_view context, std::string_view stackTrace) {
    State& state = GetState();
    if (state.console.load(std::memory_order_relaxed) &&
        (type != LogType::Log || state.consoleInfo.load(std::memory_order_relaxed))) {
        if (context.empty()) {
            std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
        } else {
            std::fprintf(stderr, "[%s] %.*s (%.*s)\n", TypeName(type), static_cast<int>(message.size()),
                         message.data(), static_cast<int>(context.size()), context.data());
        }
    }
    // A subscriber that logs would otherwise feed itself forever: messages
    // logged from inside a subscriber reach the console only.
    thread_local bool delivering = false;
    if (delivering) return;
    // Kept per thread and refilled in place: a game logs all session long,
    // and a line should cost no allocation once these have grown. A line
    // logged while the thread's copy is torn down uses its own.
    LogScratch* scratch = logScratchGone ? nullptr : &CurrentLogScratch();
    LogScratch spare;
    LogScratch& use = scratch ? *scratch : spare;
    {
        std::lock_guard lock(state.mutex);
        if (state.subscribers.empty()) return;
        use.snapshot.clear();
        for (auto& s : state.subscribers) use.snapshot.push_back(s.handler);
    }
    use.entry.type = type;
    use.entry.message.assign(message);
    use.entry.stackTrace.assign(stackTrace);
    use.entry.context.assign(context);
    delivering = true;
    for (auto& handler : use.snapshot) {
        try {
            (*handler)(use.entry);
        } catch (...) {
            // A failing subscriber must not take the logger down or stop the others.
        }
    }
    delivering = false;
    // The handlers are not held past the call (one may be unsubscribing).
    use.snapshot.clear();
}

LogSubscription Log::Subscribe(Handler handler) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::uint64_t id = state.nextId++;
    state.subscribers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return LogSubscription(id);
}

void Log::Unsubscribe(std::uint64_t id) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.subscribers, [id](const Entry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { GetState().console.store(enabled); }
bool Log::ConsoleEnabled() { return GetState().console.load(); }
void Log::SetConsoleShowsInfo(bool shows) { GetState().consoleInfo.store(shows); }
bool Log::ConsoleShowsInfo() { return GetState().consoleInfo.load(); }
void Log::SetDeveloperConsoleVisible(bool visible) { GetState().developerConsole.store(visible); }
bool Log::DeveloperConsoleVisible() { return GetState().developerConsole.load(); }

}  // namespace Engine
