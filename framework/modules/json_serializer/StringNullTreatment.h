#pragma once
#include <cstdint>

namespace Lumora::Serialization::Json {

// Default: a leaf whose text is "null" (quoted or not) resets the field;
// NullToString: "null" is read like any other text.
enum class StringNullTreatment : std::int32_t { Default = 0, NullToString = 1 };

}  // namespace Lumora::Serialization::Json
