#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace Engine::Testing {

// Collects every log message while alive and keeps the console quiet.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: workers may log while the test reads.
    std::vector<LogMessage> messages() const;
    std::size_t Count(LogType type) const;
    // Messages of the type whose text contains `part`.
    std::size_t CountContaining(LogType type, std::string_view part) const;
    bool Contains(std::string_view part) const;
    void Clear();

private:
    struct State {
        std::mutex mutex;
        std::vector<LogMessage> messages;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    LogSubscription subscription_;
    bool restoreConsole_;
};

}  // namespace Engine::Testing
