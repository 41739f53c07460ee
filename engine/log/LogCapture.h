#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {

// Collects every console message while it lives and keeps the console quiet,
// for tests that check what was logged. Restores the console on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> Messages() const;
    // Messages of the type whose text contains `part` (all of the type when empty).
    int Count(LogType type, std::string_view part = {}) const;
    void Clear();

private:
    // Shared with the subscriber: a message logged on another thread may still
    // be delivered while this capture ends.
    struct State {
        std::mutex mutex;
        std::vector<LogMessage> messages;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool consoleWasEnabled_;
    LogSubscription subscription_;
};

}  // namespace Engine
