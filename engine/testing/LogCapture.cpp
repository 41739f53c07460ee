#include "engine/testing/LogCapture.h"

#include <algorithm>

namespace Engine::Testing {

LogCapture::LogCapture(bool silenceConsole) : restoreConsole_(Log::ConsoleEnabled()) {
    if (silenceConsole) Log::SetConsoleEnabled(false);
    subscription_ = Log::Subscribe([this](const LogMessage& m) {
        std::lock_guard lock(mutex_);
        messages_.push_back(m);
    });
}

LogCapture::~LogCapture() {
    subscription_.Reset();
    Log::SetConsoleEnabled(restoreConsole_);
}

std::vector<LogMessage> LogCapture::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

std::size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(messages_.begin(), messages_.end(), [type](const LogMessage& m) { return m.type == type; }));
}

std::size_t LogCapture::CountContaining(LogType type, std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(messages_.begin(), messages_.end(), [&](const LogMessage& m) {
        return m.type == type && m.message.find(part) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(messages_.begin(), messages_.end(),
                       [&](const LogMessage& m) { return m.message.find(part) != std::string::npos; });
}

}  // namespace Engine::Testing
