/*
 * Keeps a bundle's entries in a list behind a mutex, so a put on one thread and a read on another
 * cannot collide. The typed put calls all end in the same Put.
 */
#include "platform/android/BundleStandIn.h"

#include <memory>

namespace Platform::Android {

// A key put again keeps its place and takes the new value: a=1, b=2, a=3 leaves (a, 3), (b, 2).
void BundleInstance::Put(std::string key, Java::JavaValue value) {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

// Returns a copy taken under the lock, so the caller can walk it while puts go on.
std::vector<std::pair<std::string, Java::JavaValue>> BundleInstance::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

BundleStandIn::BundleStandIn() {
    AddConstructor({}, [](const std::vector<Java::JavaValue>&) { return std::make_shared<BundleInstance>(); });
    const std::pair<const char*, Java::JavaType> puts[] = {
        {"putString", Java::JavaType::String}, {"putBoolean", Java::JavaType::Boolean},
        {"putInt", Java::JavaType::Int},       {"putLong", Java::JavaType::Long},
        {"putFloat", Java::JavaType::Float},   {"putDouble", Java::JavaType::Double},
    };
    for (const auto& [name, type] : puts) {
        // One handler body serves all six: the type matters only in the signature, and the value
        // is stored as it came.
        AddMethod(name, {Java::JavaType::String, type}, [](Java::JavaInstance& self, const std::vector<Java::JavaValue>& arguments) {
            if (auto* bundle = dynamic_cast<BundleInstance*>(&self)) bundle->Put(arguments[0].AsString(), arguments[1]);
            return Java::JavaValue();
        });
    }
}

}  // namespace Platform::Android
