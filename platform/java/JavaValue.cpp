/*
 * Holds one value in a variant whose active alternative decides its Java type, and applies the
 * type rules of a call. ConversionCost is the one rule for what fits where: JavaOverload::Choose
 * adds up its results to rank overloads, then has ConvertTo turn each argument into the chosen
 * parameter type. The As readers afterwards accept only the exact kind.
 */
#include "platform/java/JavaValue.h"

#include "engine/text/NumberFormat.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace Platform::Java {

// A null pointer leaves the variant at monostate, so it becomes a Null value and not an Object
// holding nothing.
JavaValue::JavaValue(std::shared_ptr<JavaInstance> object) {
    if (object) value_ = std::move(object);
}
// Shares the handle's target, so the object stays alive in this value after the handle is
// released. The live handle count doesn't change.
JavaValue::JavaValue(const JavaObject& object) {
    if (object.Target()) value_ = object.Target();
}
JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy) {
    if (proxy) value_ = std::move(proxy);
}

JavaType JavaValue::Type() const {
    // Indexed by the variant's alternative, so this list must keep the same order as the variant
    // in the header. For example, std::int32_t is alternative 2 and kinds[2] is Int.
    static constexpr JavaType kinds[] = {JavaType::Null,   JavaType::Boolean, JavaType::Int,
                                         JavaType::Long,   JavaType::Float,   JavaType::Double,
                                         JavaType::String, JavaType::Object,  JavaType::Proxy};
    return kinds[value_.index()];
}

namespace {

// Does no widening: AsLong on an int value throws "java.lang.ClassCastException: int is not long".
// The variant type is spelled out again here and has to match value_.
template <class T>
const T& JavaValueRead(const std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                          std::shared_ptr<JavaInstance>, std::shared_ptr<JavaProxy>>& value,
                       JavaType wanted, JavaType actual) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw JavaException("java.lang.ClassCastException: " + JavaTypeName(actual) + " is not " + JavaTypeName(wanted));
}

}  // namespace

bool JavaValue::AsBool() const { return JavaValueRead<bool>(value_, JavaType::Boolean, Type()); }
std::int32_t JavaValue::AsInt() const { return JavaValueRead<std::int32_t>(value_, JavaType::Int, Type()); }
std::int64_t JavaValue::AsLong() const { return JavaValueRead<std::int64_t>(value_, JavaType::Long, Type()); }
float JavaValue::AsFloat() const { return JavaValueRead<float>(value_, JavaType::Float, Type()); }
double JavaValue::AsDouble() const { return JavaValueRead<double>(value_, JavaType::Double, Type()); }
std::string JavaValue::AsString() const {
    if (IsNull()) return {};
    return JavaValueRead<std::string>(value_, JavaType::String, Type());
}
std::shared_ptr<JavaInstance> JavaValue::AsObject() const {
    // A null can be passed for an Object parameter, so it reads as a null pointer instead of a
    // failed cast.
    if (IsNull()) return nullptr;
    return JavaValueRead<std::shared_ptr<JavaInstance>>(value_, JavaType::Object, Type());
}
std::shared_ptr<JavaProxy> JavaValue::AsProxy() const {
    if (IsNull()) return nullptr;
    return JavaValueRead<std::shared_ptr<JavaProxy>>(value_, JavaType::Proxy, Type());
}

// The numbers count steps along int, long, float, double, so int to double costs 3 and long to
// double 2. They matter only in comparison, when Choose sums them. Narrowing is impossible, and so
// is any conversion between boolean or String and another kind.
int JavaValue::ConversionCost(JavaType parameter) const {
    const JavaType actual = Type();
    if (actual == parameter) return 0;
    switch (actual) {
        case JavaType::Null:
            // null fits every reference type.
            return parameter == JavaType::String || parameter == JavaType::Object || parameter == JavaType::Proxy ? 1 : -1;
        case JavaType::Int:
            if (parameter == JavaType::Long) return 1;
            if (parameter == JavaType::Float) return 2;
            if (parameter == JavaType::Double) return 3;
            return -1;
        case JavaType::Long:
            if (parameter == JavaType::Float) return 1;
            if (parameter == JavaType::Double) return 2;
            return -1;
        case JavaType::Float: return parameter == JavaType::Double ? 1 : -1;
        // A listener is an Object too.
        case JavaType::Proxy: return parameter == JavaType::Object ? 1 : -1;
        default: return -1;
    }
}

// Leaves out untouched when the value doesn't fit. The cost check comes first, so the switch below
// only has to deal with pairs that ConversionCost allows.
bool JavaValue::ConvertTo(JavaType parameter, JavaValue& out) const {
    if (ConversionCost(parameter) < 0) return false;
    switch (Type()) {
        case JavaType::Int:
            if (parameter == JavaType::Long) out = JavaValue(static_cast<std::int64_t>(AsInt()));
            else if (parameter == JavaType::Float) out = JavaValue(static_cast<float>(AsInt()));
            else if (parameter == JavaType::Double) out = JavaValue(static_cast<double>(AsInt()));
            else out = *this;
            return true;
        case JavaType::Long:
            if (parameter == JavaType::Float) out = JavaValue(static_cast<float>(AsLong()));
            else if (parameter == JavaType::Double) out = JavaValue(static_cast<double>(AsLong()));
            else out = *this;
            return true;
        case JavaType::Float:
            out = parameter == JavaType::Double ? JavaValue(static_cast<double>(AsFloat())) : *this;
            return true;
        // Exact matches and nulls are copied as they are. A null given for a String parameter
        // keeps the type Null, which AsString reads as empty.
        default: out = *this; return true;
    }
}

std::string JavaValue::Describe() const {
    switch (Type()) {
        case JavaType::Null: return "null";
        case JavaType::Boolean: return AsBool() ? "boolean true" : "boolean false";
        case JavaType::Int: return "int " + std::to_string(AsInt());
        case JavaType::Long: return "long " + std::to_string(AsLong());
        case JavaType::Float: return "float " + Engine::TextFormat::RoundTrip(AsFloat());
        case JavaType::Double: return "double " + Engine::TextFormat::RoundTrip(AsDouble());
        case JavaType::String: return "String \"" + AsString() + "\"";
        // The pointer isn't checked, because the constructors turn a null one into a Null value.
        case JavaType::Object: return "Object " + AsObject()->ClassName();
        case JavaType::Proxy: return "Proxy " + AsProxy()->InterfaceName();
    }
    return "?";
}

}  // namespace Platform::Java
