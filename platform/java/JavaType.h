#pragma once
#include <string>

namespace Platform::Java {

// The kinds a value crossing the bridge can have, as Java sees them.
enum class JavaType { Null, Boolean, Int, Long, Float, Double, String, Object, Proxy };

// "null", "boolean", "int", "long", "float", "double", "String", "Object", "Proxy".
std::string JavaTypeName(JavaType type);

}  // namespace Platform::Java
