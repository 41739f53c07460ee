/*
 * Converts between UTF-8 bytes and code points and cuts text into one view per code point.
 * Decoding classifies the lead byte, checks the second byte against a range that depends on it,
 * then checks the remaining bytes, and reports any failure as length 0. The splitter relies on
 * that 0 to step over a bad byte by itself.
 */
#include "engine/text/Utf8.h"

namespace Engine {

std::size_t Utf8::Decode(std::string_view text, std::size_t position, char32_t& codePoint) {
    if (position >= text.size()) return 0;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[position + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    // Narrowing the second byte is enough to reject the remaining bad forms. E0 80 80 (overlong)
    // fails because 80 is below A0, and F4 90 (above U+10FFFF) fails because 90 is above 8F.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // D800-DFFF are not characters
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0 || position + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // goes 0x2, 0x82, 0x20AC.
    char32_t value = lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(k) & 0x3F);
    }
    // Written only on success, so after a 0 from a malformed sequence the caller's variable keeps
    // its old value.
    codePoint = value;
    return length;
}

void Utf8::Append(std::string& out, char32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > MaxCodePoint) codePoint = 0xFFFD;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::vector<std::string_view> Utf8::SplitCodePoints(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        char32_t ignored = 0;
        const std::size_t length = Decode(text, at, ignored);
        // A failed decode still takes one byte, otherwise the loop would never advance.
        const std::size_t taken = length == 0 ? 1 : length;
        pieces.push_back(text.substr(at, taken));
        at += taken;
    }
    return pieces;
}

}  // namespace Engine
