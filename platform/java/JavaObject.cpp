/*
 * Keeps the shared live count in step with the handles that hold a target: construction adds one,
 * Release takes it off, and a move passes the reference on with the count unchanged.
 */
#include "platform/java/JavaObject.h"

#include <utility>

namespace Platform::Java {

JavaObject::JavaObject(std::shared_ptr<std::atomic<int>> liveHandles, std::shared_ptr<JavaInstance> target)
    : liveHandles_(std::move(liveHandles)), target_(std::move(target)) {
    if (target_ && liveHandles_) ++*liveHandles_;
}

JavaObject::JavaObject(JavaObject&& other) noexcept
    : liveHandles_(std::move(other.liveHandles_)), target_(std::move(other.target_)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        Release();
        liveHandles_ = std::move(other.liveHandles_);
        target_ = std::move(other.target_);
    }
    return *this;
}

void JavaObject::Release() {
    if (target_ && liveHandles_) --*liveHandles_;
    // Emptied so that a second Release, such as the destructor's, counts nothing.
    target_.reset();
    liveHandles_.reset();
}

}  // namespace Platform::Java
