#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/java/JavaType.h"

namespace Platform::Java {

class JavaInstance;
class JavaObject;
class JavaProxy;

// One argument or result of a Java call: null, a primitive, a text, an object
// of the Java side or a listener proxy of ours.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(std::int32_t value) : value_(value) {}
    JavaValue(std::int64_t value) : value_(value) {}
    JavaValue(float value) : value_(value) {}
    JavaValue(double value) : value_(value) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(const char* value) : value_(std::string(value)) {}
    JavaValue(std::shared_ptr<JavaInstance> object);
    JavaValue(const JavaObject& object);
    JavaValue(std::shared_ptr<JavaProxy> proxy);

    JavaType Type() const;
    bool IsNull() const { return Type() == JavaType::Null; }

    // Each reads exactly its own kind (the bridge has converted arguments to
    // the chosen overload's types); another kind throws a JavaException.
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // A null text reads as empty.
    std::string AsString() const;
    std::shared_ptr<JavaInstance> AsObject() const;
    std::shared_ptr<JavaProxy> AsProxy() const;

    // This value as the parameter type (Java's widening and null rules);
    // nothing when it does not fit.
    bool ConvertTo(JavaType parameter, JavaValue& out) const;
    // How far the conversion widens: 0 exact, -1 impossible.
    int ConversionCost(JavaType parameter) const;

    // "int 5", "String \"ok\"", "null", "Proxy com.x.Listener": for call logs.
    std::string Describe() const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 std::shared_ptr<JavaInstance>, std::shared_ptr<JavaProxy>>
        value_;
};

}  // namespace Platform::Java
