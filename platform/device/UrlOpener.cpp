/*
 * Appends addresses to a mutex-guarded list that callers read as a copy; logging comes after the
 * lock is released.
 */
#include "platform/device/UrlOpener.h"

#include "engine/log/Log.h"

namespace Platform {

void UrlOpener::OpenUrl(const std::string& url) {
    {
        std::lock_guard lock(mutex_);
        opened_.push_back(url);
    }
    Engine::Log::Info("[System] Opening " + url);
}

std::vector<std::string> UrlOpener::Opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

void UrlOpener::Clear() {
    std::lock_guard lock(mutex_);
    opened_.clear();
}

}  // namespace Platform
