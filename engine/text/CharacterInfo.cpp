/*
 * Maps case and classifies single code points through the C library's wide-character functions,
 * using one shared locale object. When that locale cannot be made, the mappings and the letter
 * test fall back to plain ASCII ranges. The Turkic exceptions are handled before either path, and
 * the combining-mark test uses fixed ranges without a locale.
 */
#include "engine/text/CharacterInfo.h"

#include <locale.h>
#include <wctype.h>

namespace Engine {
namespace {

constexpr char32_t kDottedCapitalI = 0x0130;
constexpr char32_t kDotlessSmallI = 0x0131;

// Built into the C library since 2.35; without it only ASCII maps.
locale_t UnicodeCTypeLocale() {
    // Created once, on first use, and kept for the life of the process. A failed attempt is kept
    // as well: the null is returned on later calls and selects the ASCII fallback.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsAsciiLetterOrDigit(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

char32_t CharacterInfo::ToUpper(char32_t codePoint, bool turkic) {
    // Must come before the table lookup, which would give the ordinary 'I'.
    if (turkic && codePoint == 'i') return kDottedCapitalI;
    if (const locale_t locale = UnicodeCTypeLocale())
        return static_cast<char32_t>(towupper_l(static_cast<wint_t>(codePoint), locale));
    // ASCII small letters lie 32 above their capitals: 'a' is 97, 'A' is 65.
    return codePoint >= 'a' && codePoint <= 'z' ? codePoint - 32 : codePoint;
}

char32_t CharacterInfo::ToLower(char32_t codePoint, bool turkic) {
    // Turkic has two pairs, so 'I' goes to the dotless small letter and the dotted capital goes to
    // 'i'.
    if (turkic && codePoint == 'I') return kDotlessSmallI;
    if (turkic && codePoint == kDottedCapitalI) return 'i';
    if (const locale_t locale = UnicodeCTypeLocale())
        return static_cast<char32_t>(towlower_l(static_cast<wint_t>(codePoint), locale));
    return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
}

bool CharacterInfo::IsLetterOrDigit(char32_t codePoint) {
    if (const locale_t locale = UnicodeCTypeLocale()) return iswalnum_l(static_cast<wint_t>(codePoint), locale) != 0;
    return IsAsciiLetterOrDigit(codePoint);
}

bool CharacterInfo::IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

}  // namespace Engine
