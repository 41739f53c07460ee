#include "platform/android/ActivityStandIn.h"

#include <memory>
#include <string>

#include "platform/android/DisplayStandIn.h"
#include "platform/android/PackageManagerStandIn.h"
#include "engine/log/Log.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

ActivityStandIn::ActivityStandIn() {
    AddMethod("getPackageManager", {}, [](Java::JavaInstance&, const std::vector<Java::JavaValue>&) {
        // A new instance is made per call, so two results are not the same object.
        return Java::JavaValue(std::make_shared<Java::JavaInstance>(PackageManagerStandIn::JavaName));
    });
    AddMethod("getWindowManager", {}, [](Java::JavaInstance&, const std::vector<Java::JavaValue>&) {
        return Java::JavaValue(std::make_shared<Java::JavaInstance>(WindowManagerStandIn::JavaName));
    });
    // No other activity here: the start is only told.
    AddMethod("startActivity", {Java::JavaType::Object}, [](Java::JavaInstance&, const std::vector<Java::JavaValue>& arguments) {
        const auto intent = arguments[0].AsObject();
        // Thrown as a Java exception, so the caller meets a null intent as a Java failure.
        if (!intent) throw Java::JavaException("java.lang.NullPointerException: startActivity without an intent");
        // An intent without an action field is still accepted and logged with an empty action.
        const std::string action = intent->HasField("action") ? intent->GetField("action").AsString() : std::string();
        Engine::Log::Info("[Activity] startActivity " + action);
        return Java::JavaValue();
    });
}

}  // namespace Platform::Android
