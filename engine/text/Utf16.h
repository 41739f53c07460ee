#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Lengths and positions of UTF-8 text counted in UTF-16 code units, as the
// UI's text measures count them. A byte that starts no well-formed sequence
// counts as one unit (it shows as U+FFFD). Cuts never split a surrogate
// pair: a boundary inside one moves to before it.
class Utf16 {
public:
    static std::size_t Length(std::string_view text);
    // The byte offset after the first `units` code units (the whole text when shorter).
    static std::size_t ByteOffset(std::string_view text, std::size_t units);
    // The `count` code units from `start`, both held inside the text.
    static std::string_view Substring(std::string_view text, std::size_t start, std::size_t count);
    // The first `units` code units, cut at a character boundary.
    static std::string_view Prefix(std::string_view text, std::size_t units) {
        return text.substr(0, ByteOffset(text, units));
    }

    static bool IsValidUtf8(std::string_view text);
    // Each byte that starts no well-formed sequence becomes U+FFFD.
    static std::string ToValidUtf8(std::string_view text);
    // The longest prefix of at most `maxBytes` bytes that ends at a character boundary.
    static std::string_view PrefixBytes(std::string_view text, std::size_t maxBytes);
};

}  // namespace Engine
