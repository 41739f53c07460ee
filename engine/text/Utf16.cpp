/*
 * Measures and cuts UTF-8 text in UTF-16 code units, and checks, repairs and shortens it by bytes.
 * Length and ByteOffset walk the text with the same step function, so their counts agree, and
 * Substring is built from two ByteOffset calls. A byte that Utf8::Decode gives length 0 for is
 * taken as one malformed byte, which lets the walks go on over damaged text.
 */
#include "engine/text/Utf16.h"

#include "engine/text/Utf8.h"

namespace Engine {

namespace {

// One step through the text: bytes of the character at `at` and its code units.
struct Utf16Step {
    std::size_t bytes;
    std::size_t units;
};

Utf16Step Utf16StepAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {1, 1};
    char32_t codePoint = 0;
    const std::size_t length = Utf8::Decode(text, at, codePoint);
    // One byte and one unit, matching the single U+FFFD that ToValidUtf8 puts in place of such a
    // byte.
    if (length == 0) return {1, 1};
    return {length, static_cast<std::size_t>(Utf8::Utf16Units(codePoint))};
}

}  // namespace

std::size_t Utf16::Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf16Step step = Utf16StepAt(text, at);
        at += step.bytes;
        units += step.units;
    }
    return units;
}

std::size_t Utf16::ByteOffset(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    std::size_t counted = 0;
    while (at < text.size()) {
        const Utf16Step step = Utf16StepAt(text, at);
        // With 'a' followed by a surrogate pair, units = 2 stops at byte 1, since 1 + 2 exceeds 2.
        // A count beyond the end gives text.size().
        if (counted + step.units > units) break;  // a pair the cut would split stays out
        counted += step.units;
        at += step.bytes;
    }
    return at;
}

std::string_view Utf16::Substring(std::string_view text, std::size_t start, std::size_t count) {
    // A start inside a pair falls back to the beginning of that pair, so `rest` still contains the
    // whole character.
    const std::size_t from = ByteOffset(text, start);
    const std::string_view rest = text.substr(from);
    return rest.substr(0, ByteOffset(rest, count));
}

bool Utf16::IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = Utf8::Decode(text, at, codePoint);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string Utf16::ToValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            out.push_back(text[at++]);
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = Utf8::Decode(text, at, codePoint);
        if (length == 0) {
            // U+FFFD takes three bytes in UTF-8, so the result can be longer than the input.
            Utf8::Append(out, 0xFFFD);
            // Only one byte is skipped, so decoding tries again at the very next one and a valid
            // character there is kept.
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string_view Utf16::PrefixBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // The early return guarantees maxBytes < text.size(), so text[end] below is in range. For 'a'
    // plus a two-byte character and maxBytes 2, `end` moves from 2 to 1 and only "a" remains.
    std::size_t end = maxBytes;
    // Back off continuation bytes so the cut lands before a lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace Engine
