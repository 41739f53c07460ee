#pragma once
#include "platform/java/JavaClassStandIn.h"

namespace Platform::Android {

// "android.content.Intent": built with its action text, kept in the field "action".
class IntentStandIn final : public Java::JavaClassStandIn {
public:
    static constexpr const char* JavaName = "android.content.Intent";

    IntentStandIn();
};

}  // namespace Platform::Android
