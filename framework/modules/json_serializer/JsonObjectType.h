/*
 * Kinds of JSON value, numbered below 256 because the parser narrows them to std::uint8_t.
 */
#pragma once
#include <cstdint>

namespace Lumora::Serialization::Json {

enum class JsonObjectType : std::int32_t { String = 0, Object = 1, Number = 2, Boolean = 3, Array = 4, Null = 5 };

}  // namespace Lumora::Serialization::Json
