/*
 * Gathers log messages into a list that tests can query. The constructor subscribes a handler that
 * appends to a State shared with this object, and the queries read that list under the State's
 * mutex, since messages may come from other threads. The destructor unsubscribes, then puts the
 * console setting back.
 */
#include "engine/testing/LogCapture.h"

#include <algorithm>

namespace Engine::Testing {

// The console setting is read before it is changed, so the destructor restores what was there
// before.
LogCapture::LogCapture(bool silenceConsole) : restoreConsole_(Log::ConsoleEnabled()) {
    if (silenceConsole) Log::SetConsoleEnabled(false);
    // The handler holds the state, not this: a message logged on another
    // thread may still be delivered while the capture ends.
    subscription_ = Log::Subscribe([state = state_](const LogMessage& m) {
        std::lock_guard lock(state->mutex);
        state->messages.push_back(m);
    });
}

LogCapture::~LogCapture() {
    subscription_.Reset();
    Log::SetConsoleEnabled(restoreConsole_);
}

std::vector<LogMessage> LogCapture::messages() const {
    std::lock_guard lock(state_->mutex);
    return state_->messages;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->messages.clear();
}

// An empty part is found at the start of any text, so only the type decides. The lock is left to
// CountContaining, as std::mutex cannot be locked twice by one thread.
std::size_t LogCapture::Count(LogType type) const { return CountContaining(type, {}); }

std::size_t LogCapture::CountContaining(LogType type, std::string_view part) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<std::size_t>(
        std::count_if(state_->messages.begin(), state_->messages.end(), [&](const LogMessage& m) {
            return m.type == type && m.message.find(part) != std::string::npos;
        }));
}

bool LogCapture::Contains(std::string_view part) const {
    std::lock_guard lock(state_->mutex);
    return std::any_of(state_->messages.begin(), state_->messages.end(),
                       [&](const LogMessage& m) { return m.message.find(part) != std::string::npos; });
}

}  // namespace Engine::Testing
