#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 code points for text that counts or maps characters. Decode accepts
// only well-formed sequences: overlong forms, encoded surrogates, code points
// above U+10FFFF and truncated sequences answer 0.
class Utf8 {
public:
    static constexpr char32_t MaxCodePoint = 0x10FFFF;

    // The length of the sequence at text[position] (1 to 4) with its code
    // point in `codePoint`, or 0 when the bytes there are not UTF-8.
    static std::size_t Decode(std::string_view text, std::size_t position, char32_t& codePoint);
    // Appends the encoding of a code point (surrogates and values above
    // U+10FFFF become U+FFFD).
    static void Append(std::string& out, char32_t codePoint);
    // How many UTF-16 code units the code point takes: 2 above U+FFFF, else 1.
    static int Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }
    // The text cut into its code points, each a view of its bytes; a byte that
    // starts no well-formed sequence is a piece of its own.
    static std::vector<std::string_view> SplitCodePoints(std::string_view text);
};

}  // namespace Engine
