/*
 * Stores an object's fields by name behind a per-object mutex, so different threads can read and
 * set them.
 */
#include "platform/java/JavaInstance.h"

#include "platform/java/JavaException.h"

namespace Platform::Java {

bool JavaInstance::HasField(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return fields_.count(name) != 0;
}

JavaValue JavaInstance::GetField(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = fields_.find(name);
    if (it == fields_.end()) throw JavaException("java.lang.NoSuchFieldError: " + className_ + "." + name);
    // The copy is made while the lock is still held, so a concurrent SetField can't change it
    // halfway.
    return it->second;
}

void JavaInstance::SetField(const std::string& name, JavaValue value) {
    std::lock_guard lock(mutex_);
    fields_[name] = std::move(value);
}

}  // namespace Platform::Java
