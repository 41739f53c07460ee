/*
 * Selects the conversion that TextUtility::ToCase applies; Raw copies the text unchanged.
 */
#pragma once
#include <cstdint>

namespace Lumora::Utility {

enum class TextCaseFormat : std::int32_t { Raw = 0, UpperCase = 1, LowerCase = 2, SentenceCase = 3, TitleCase = 4 };

}  // namespace Lumora::Utility
