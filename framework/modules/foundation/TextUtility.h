#pragma once
#include <string>
#include <string_view>

#include "framework/modules/foundation/TextCaseFormat.h"

namespace Engine {
class CultureInfo;
}

namespace Lumora::Utility {

// Text helpers over UTF-8 strings. Where they count characters they count
// UTF-16 code units (a character above U+FFFF counts two), so positions and
// lengths agree with what other platforms' text fields report. A null
// culture means the current one (the process's locale).
class TextUtility {
public:
    // Throws std::out_of_range for a value outside TextCaseFormat.
    static std::string ToCase(std::string_view text, TextCaseFormat format, const Engine::CultureInfo* culture = nullptr);
    // Each sentence's first character upper-case and the rest lower-case.
    static std::string ToSentenceCase(std::string_view text, std::string_view delimiter = ".",
                                      const Engine::CultureInfo* culture = nullptr);
    // Lower-cased with the culture, then each word's first letter upper-cased.
    static std::string ToTitleCase(std::string_view text, const Engine::CultureInfo* culture = nullptr);
    // The bidirectional layout is left to the text renderer: this is ToCase.
    static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                              TextCaseFormat caseFormat,
                                                              const Engine::CultureInfo* culture = nullptr);

    // Whether any character is of a right-to-left script. Text that is not
    // UTF-8 is reported through Exceptions::Throw and answers false.
    static bool IsAnyCharacterRightToLeft(std::string_view text);
    // Whether the character at a UTF-16 position is right-to-left. A
    // position outside the text throws std::out_of_range; one on the second
    // half of a surrogate pair throws std::invalid_argument.
    static bool IsCharacterRAndAlCat(std::string_view text, int position);

    // Without any Unicode white space.
    static std::string RemoveWhitespaces(std::string_view text);
    // The first `maxChars` UTF-16 code units; a pair is never split (a cut
    // inside one keeps one unit less). A negative count throws std::out_of_range.
    static std::string Truncate(std::string_view text, int maxChars);
};

}  // namespace Lumora::Utility
