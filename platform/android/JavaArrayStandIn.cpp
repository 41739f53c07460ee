/*
 * Lets simulated Java code make arrays by reflection and hand them to an ad-settings call. The two
 * classes meet in JavaArrayInstance: one creates it, the other accepts no other kind of object.
 */
#include "platform/android/JavaArrayStandIn.h"

#include <memory>

#include "platform/java/JavaException.h"

namespace Platform::Android {

JavaArrayStandIn::JavaArrayStandIn() {
    using Java::JavaType;
    using Java::JavaValue;
    AddStatic("newInstance", {JavaType::Object, JavaType::Int}, [](const std::vector<JavaValue>& arguments) {
        std::shared_ptr<Java::JavaInstance> type = arguments[0].AsObject();
        if (!type) throw Java::JavaException("java.lang.NullPointerException: componentType");
        const std::int32_t length = arguments[1].AsInt();
        if (length < 0) throw Java::JavaException("java.lang.NegativeArraySizeException: " + std::to_string(length));
        // The element class comes from the class object's "name" field, so "java.lang.String"
        // gives an array whose class name is "[Ljava.lang.String;".
        return JavaValue(std::make_shared<JavaArrayInstance>(type->GetField("name").AsString(), length));
    });
}

AudienceNetworkSettingsStandIn::AudienceNetworkSettingsStandIn() {
    using Java::JavaType;
    using Java::JavaValue;
    AddStatic("setDataProcessingOptions", {JavaType::Object, JavaType::Int, JavaType::Int},
              [](const std::vector<JavaValue>& arguments) {
                  // Just the kind of instance is tested: an array of length 0 passes, and the two
                  // numbers are ignored.
                  if (!std::dynamic_pointer_cast<JavaArrayInstance>(arguments[0].AsObject()))
                      throw Java::JavaException("java.lang.IllegalArgumentException: options must be a String array");
                  return JavaValue();
              });
}

}  // namespace Platform::Android
