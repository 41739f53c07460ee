#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType : std::uint8_t { Log, Warning, Error, Exception, Assert };

// One message as subscribers receive it. `context` names the object the
// message is about (empty when there is none).
struct LogMessage {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
    std::string context;
};

// Ends its subscription when destroyed.
class LogSubscription {
public:
    LogSubscription() = default;
    explicit LogSubscription(std::uint64_t id) : id_(id) {}
    LogSubscription(LogSubscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription();
    void Reset();
    bool Active() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

// The engine console. Thread-safe: any thread may log; subscribers are called
// on the logging thread, outside the lock, over a snapshot of the list.
class Log {
public:
    using Handler = std::function<void(const LogMessage&)>;

    static void Info(std::string_view message, std::string_view context = {});
    static void Warning(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    static void Exception(const std::exception& error, std::string_view context = {});
    static void Write(LogType type, std::string_view message, std::string_view context = {},
                      std::string_view stackTrace = {});

    [[nodiscard]] static LogSubscription Subscribe(Handler handler);

    // The default sink writes to stderr; tests and the runner may silence it.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // With false the console keeps warnings and errors only (info lines still
    // reach the subscribers, a log file among them).
    static void SetConsoleShowsInfo(bool shows);
    static bool ConsoleShowsInfo();
    // The on-screen developer console of a development build (hidden by default);
    // overlays that cover the screen hide it while they are shown.
    static void SetDeveloperConsoleVisible(bool visible);
    static bool DeveloperConsoleVisible();

    static const char* TypeName(LogType type);

private:
    friend class LogSubscription;
    static void Unsubscribe(std::uint64_t id);
};

}  // namespace Engine
