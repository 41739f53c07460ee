#pragma once
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/java/JavaClassStandIn.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

// One "android.os.Bundle": its entries in the order they were put.
class BundleInstance final : public Java::JavaInstance {
public:
    static constexpr const char* JavaName = "android.os.Bundle";
    BundleInstance() : JavaInstance(JavaName) {}

    void Put(std::string key, Java::JavaValue value);
    std::vector<std::pair<std::string, Java::JavaValue>> Entries() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Java::JavaValue>> entries_;
};

// "android.os.Bundle": new Bundle() and the six typed put calls.
class BundleStandIn final : public Java::JavaClassStandIn {
public:
    BundleStandIn();
};

}  // namespace Platform::Android
