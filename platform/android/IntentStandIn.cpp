/*
 * Simulates building an Android intent from one string: the instance made carries that argument in
 * a field and has no other behaviour.
 */
#include "platform/android/IntentStandIn.h"

#include <memory>

#include "platform/java/JavaInstance.h"

namespace Platform::Android {

IntentStandIn::IntentStandIn() {
    AddConstructor({Java::JavaType::String}, [](const std::vector<Java::JavaValue>& arguments) {
        auto intent = std::make_shared<Java::JavaInstance>(JavaName);
        intent->SetField("action", arguments[0]);
        return intent;
    });
}

}  // namespace Platform::Android
