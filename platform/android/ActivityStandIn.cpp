#include "platform/android/ActivityStandIn.h"

#include <memory>

#include "platform/android/DisplayStandIn.h"
#include "platform/android/PackageManagerStandIn.h"
#include "platform/java/JavaInstance.h"

namespace Platform::Android {

ActivityStandIn::ActivityStandIn() {
    AddMethod("getPackageManager", {}, [](Java::JavaInstance&, const std::vector<Java::JavaValue>&) {
        return Java::JavaValue(std::make_shared<Java::JavaInstance>(PackageManagerStandIn::JavaName));
    });
    AddMethod("getWindowManager", {}, [](Java::JavaInstance&, const std::vector<Java::JavaValue>&) {
        return Java::JavaValue(std::make_shared<Java::JavaInstance>(WindowManagerStandIn::JavaName));
    });
}

}  // namespace Platform::Android
