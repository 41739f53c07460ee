/*
 * Gives each value kind the name used in signatures, call descriptions and cast errors.
 */
#include "platform/java/JavaType.h"

namespace Platform::Java {

std::string JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Null: return "null";
        case JavaType::Boolean: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::Long: return "long";
        case JavaType::Float: return "float";
        case JavaType::Double: return "double";
        case JavaType::String: return "String";
        case JavaType::Object: return "Object";
        case JavaType::Proxy: return "Proxy";
    }
    // Reached only by a value outside the enum, as each enumerator has its case.
    return "?";
}

}  // namespace Platform::Java
