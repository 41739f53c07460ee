#pragma once
#include <string>

#include "platform/java/JavaClassStandIn.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

// An array the simulated Java side made: its element class and length.
class JavaArrayInstance final : public Java::JavaInstance {
public:
    JavaArrayInstance(std::string elementClass, int length)
        : JavaInstance("[L" + elementClass + ";"), elementClass_(std::move(elementClass)), length_(length) {}

    const std::string& ElementClass() const { return elementClass_; }
    int Length() const { return length_; }

private:
    const std::string elementClass_;
    const int length_;
};

// "java.lang.reflect.Array": newInstance(class, length); a negative length
// is a NegativeArraySizeException.
class JavaArrayStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "java.lang.reflect.Array";
    JavaArrayStandIn();
};

// "com.facebook.ads.AdSettings" of the Audience Network SDK:
// setDataProcessingOptions(String[] options, int country, int state).
class AudienceNetworkSettingsStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "com.facebook.ads.AdSettings";
    AudienceNetworkSettingsStandIn();
};

}  // namespace Platform::Android
