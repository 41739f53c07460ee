#pragma once

namespace Engine {

// Per-code-point case mapping and classes, from the C library's "C.UTF-8"
// tables (one fixed Unicode table on every machine, whatever the user's
// locale). The Turkic rules add the dotted and dotless i.
class CharacterInfo {
public:
    static char32_t ToUpper(char32_t codePoint, bool turkic = false);
    static char32_t ToLower(char32_t codePoint, bool turkic = false);
    // Letters and digits of every script (the C library counts other
    // scripts' digits as letters).
    static bool IsLetterOrDigit(char32_t codePoint);
    // The general-purpose combining diacritical blocks: marks that belong to
    // the letter before them.
    static bool IsCombiningMark(char32_t codePoint);
};

}  // namespace Engine
