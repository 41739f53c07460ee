/*
 * Mutes the stderr console for its lifetime and gathers messages through a log subscription into a
 * mutex-guarded list, which callers copy, count or empty under the same lock.
 */
#include "engine/log/LogCapture.h"

namespace Engine {

LogCapture::LogCapture() : consoleWasEnabled_(Log::ConsoleEnabled()) {
    Log::SetConsoleEnabled(false);
    subscription_ = Log::Subscribe([state = state_](const LogMessage& message) {
        std::lock_guard lock(state->mutex);
        state->messages.push_back(message);
    });
}

LogCapture::~LogCapture() {
    subscription_.Reset();
    // Puts back the saved value, so a capture nested inside another leaves the console muted until
    // the outer one ends.
    Log::SetConsoleEnabled(consoleWasEnabled_);
}

std::vector<LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(state_->mutex);
    return state_->messages;
}

int LogCapture::Count(LogType type, std::string_view part) const {
    std::lock_guard lock(state_->mutex);
    int count = 0;
    for (const auto& m : state_->messages) {
        if (m.type == type && m.message.find(part) != std::string::npos) ++count;
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->messages.clear();
}

}  // namespace Engine
