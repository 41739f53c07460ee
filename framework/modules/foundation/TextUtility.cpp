/*
 * Changes the case of UTF-8 text, detects right-to-left characters, removes white space and
 * shortens text. Text is walked one character at a time through StepAt, which also gets past bytes
 * that are not UTF-8. RemoveWhitespaces and Truncate treat such bytes as ordinary content, while
 * the right-to-left checks report the first one they reach. Character positions and maximum
 * lengths count UTF-16 units, not bytes.
 */
#include "framework/modules/foundation/TextUtility.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/text/CharacterInfo.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/Utf8.h"
#include "framework/modules/foundation/Exceptions.h"

namespace Lumora::Utility {
namespace {

struct RightToLeftRange {
    char32_t first, last;
};

// The characters of bidirectional class R or AL up to U+10B7F; nothing above counts.
constexpr std::array<RightToLeftRange, 66> kRightToLeftRanges = {{
    {0x5BE, 0x5BE}, {0x5C0, 0x5C0}, {0x5C3, 0x5C3}, {0x5C6, 0x5C6}, {0x5D0, 0x5EA}, {0x5F0, 0x5F4},
    {0x608, 0x608}, {0x60B, 0x60B}, {0x60D, 0x60D}, {0x61B, 0x61B}, {0x61E, 0x64A}, {0x66D, 0x66F},
    {0x671, 0x6D5}, {0x6E5, 0x6E6}, {0x6EE, 0x6EF}, {0x6FA, 0x70D}, {0x710, 0x710}, {0x712, 0x72F},
    {0x74D, 0x7A5}, {0x7B1, 0x7B1}, {0x7C0, 0x7EA}, {0x7F4, 0x7F5}, {0x7FA, 0x7FA}, {0x800, 0x815},
    {0x81A, 0x81A}, {0x824, 0x824}, {0x828, 0x828}, {0x830, 0x83E}, {0x840, 0x858}, {0x85E, 0x85E},
    {0x200F, 0x200F}, {0xFB1D, 0xFB1D}, {0xFB1F, 0xFB28}, {0xFB2A, 0xFB36}, {0xFB38, 0xFB3C}, {0xFB3E, 0xFB3E},
    {0xFB40, 0xFB41}, {0xFB43, 0xFB44}, {0xFB46, 0xFBC1}, {0xFBD3, 0xFD3D}, {0xFD50, 0xFD8F}, {0xFD92, 0xFDC7},
    {0xFDF0, 0xFDFC}, {0xFE70, 0xFE74}, {0xFE76, 0xFEFC}, {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835},
    {0x10837, 0x10838}, {0x1083C, 0x1083C}, {0x1083F, 0x10855}, {0x10857, 0x1085F}, {0x10900, 0x1091B}, {0x10920, 0x10939},
    {0x1093F, 0x1093F}, {0x10A00, 0x10A00}, {0x10A10, 0x10A13}, {0x10A15, 0x10A17}, {0x10A19, 0x10A33}, {0x10A40, 0x10A47},
    {0x10A50, 0x10A58}, {0x10A60, 0x10A7F}, {0x10B00, 0x10B35}, {0x10B40, 0x10B55}, {0x10B58, 0x10B72}, {0x10B78, 0x10B7F},
}};

// Finds the last range that starts at or before c, then checks its end. For 0x5D5 that range is
// 0x5D0 to 0x5EA, so the answer is true; 0x5EB lands on the same range and fails the end check.
// The table must stay sorted and free of overlaps. The test against begin() covers characters
// below the first range, which have no previous entry.
bool IsRightToLeftCodePoint(char32_t c) {
    auto it = std::upper_bound(kRightToLeftRanges.begin(), kRightToLeftRanges.end(), c,
                               [](char32_t value, const RightToLeftRange& range) { return value < range.first; });
    return it != kRightToLeftRanges.begin() && c <= std::prev(it)->last;
}

// Unicode White_Space.
bool IsUnicodeWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// One step through text that may hold bytes that are not UTF-8: such a byte
// is a step of its own (length 1, `valid` false) and stands for one unit.
struct TextStep {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = false;
};

TextStep StepAt(std::string_view text, std::size_t position) {
    TextStep step;
    step.length = Engine::Utf8::Decode(text, position, step.codePoint);
    step.valid = step.length != 0;
    // Decode gives 0 for bytes it cannot read. Raising the length to 1 keeps the calling loops
    // moving forward; with 0 they would never end.
    if (!step.valid) step.length = 1;
    return step;
}

// One forward pass finds both ends: begin is fixed at the first character to keep, and end moves
// past each later one. "  a b " gives begin 2 and end 5, so inner white space stays. A malformed
// byte counts as content. The result is a view into the caller's text.
std::string_view TrimUnicodeWhiteSpace(std::string_view text) {
    std::size_t begin = 0, end = 0;
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        const TextStep step = StepAt(text, i);
        if (!step.valid || !IsUnicodeWhiteSpace(step.codePoint)) {
            if (!any) begin = i;
            any = true;
            end = i + step.length;
        }
        i += step.length;
    }
    return any ? text.substr(begin, end - begin) : std::string_view();
}

// The result may refer to `current`, so the caller's variable must live as long as the result is
// used. Its initial value does not matter, as it is overwritten before being returned.
const Engine::CultureInfo& CultureOrCurrent(const Engine::CultureInfo* culture, Engine::CultureInfo& current) {
    if (culture != nullptr) return *culture;
    current = Engine::CultureInfo::CurrentCulture();
    return current;
}

// A malformed byte has no code point to map, so it is copied as it is and `mapped` is ignored.
void AppendStep(std::string& out, std::string_view text, std::size_t position, const TextStep& step, char32_t mapped) {
    if (step.valid) Engine::Utf8::Append(out, mapped);
    else out.append(text.substr(position, step.length));
}

// Why the bytes at `position` are not UTF-8, for the report.
std::string DescribeMalformedUtf8(std::string_view text, std::size_t position) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[position + k]); };
    char line[96];
    // Recognises a surrogate encoded as three bytes, after making sure all three lie inside the
    // text. ED A0 80 gives 0xD000 | (0x20 << 6) | 0, reported as U+D800.
    if (position + 2 < text.size() && byte(0) == 0xED && byte(1) >= 0xA0 && byte(1) <= 0xBF && (byte(2) & 0xC0) == 0x80) {
        const unsigned unit = 0xD000u | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        std::snprintf(line, sizeof line, "Found an unpaired surrogate U+%04X at byte %zu.", unit, position);
    } else {
        std::snprintf(line, sizeof line, "Invalid UTF-8 byte 0x%02X at byte %zu.", static_cast<unsigned>(byte(0)), position);
    }
    return line;
}

// Reports text that cannot be read as characters and answers false. The
// message shows the text with U+FFFD for each bad byte and every byte in hex.
bool ReportRightToLeftFailure(std::string_view text, std::size_t position) {
    std::string shown;
    std::string hex;
    for (std::size_t i = 0; i < text.size();) {
        const TextStep step = StepAt(text, i);
        if (step.valid) shown.append(text.substr(i, step.length));
        else Engine::Utf8::Append(shown, 0xFFFD);
        i += step.length;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char digits[4];
        // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and
        // overflow the digits. There is no padding, so byte 0x0A shows as "A".
        std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
        if (i != 0) hex.push_back(' ');
        hex.append(digits);
    }
    Exceptions::Throw(std::runtime_error("Exception in Right-To-Left text validation.\nOriginal string:\n" + shown +
                                         "\nHex string dump:\n" + hex + "\nInner exception:\n" +
                                         DescribeMalformedUtf8(text, position)));
    // Reached only when Exceptions::Throw returns; the checks then answer that the text is not
    // right-to-left.
    return false;
}

}  // namespace

std::string TextUtility::ToCase(std::string_view text, TextCaseFormat format, const Engine::CultureInfo* culture) {
    Engine::CultureInfo current = Engine::CultureInfo::Invariant();
    switch (format) {
        case TextCaseFormat::Raw: return std::string(text);
        case TextCaseFormat::UpperCase: return CultureOrCurrent(culture, current).ToUpper(text);
        case TextCaseFormat::LowerCase: return CultureOrCurrent(culture, current).ToLower(text);
        // Only '.' ends a sentence here; text after '!' or '?' is lowered.
        case TextCaseFormat::SentenceCase: return ToSentenceCase(text, ".", culture);
        case TextCaseFormat::TitleCase: return ToTitleCase(text, culture);
    }
    // Reached only by a number cast to the enum that matches none of its values.
    throw std::out_of_range("Unsupported TextCaseFormat (Parameter 'format')");
}

// Trims the text, cuts it at the delimiter, then raises the first character of each piece and
// lowers the rest. With ".", " hello WORLD. foo BAR. " becomes "Hello world. Foo bar.".
std::string TextUtility::ToSentenceCase(std::string_view text, std::string_view delimiter,
                                        const Engine::CultureInfo* culture) {
    if (text.empty()) return {};
    const std::string_view trimmed = TrimUnicodeWhiteSpace(text);
    if (trimmed.empty()) return {};
    Engine::CultureInfo current = Engine::CultureInfo::Invariant();
    const Engine::CultureInfo& casing = CultureOrCurrent(culture, current);

    // An empty delimiter splits nothing: the text is one sentence.
    const bool endsWithDelimiter = !delimiter.empty() && trimmed.ends_with(delimiter);
    std::vector<std::string_view> pieces;
    if (delimiter.empty()) {
        pieces.push_back(trimmed);
    } else {
        std::size_t start = 0;
        for (std::size_t at = trimmed.find(delimiter); at != std::string_view::npos; at = trimmed.find(delimiter, start)) {
            pieces.push_back(trimmed.substr(start, at - start));
            start = at + delimiter.size();
        }
        pieces.push_back(trimmed.substr(start));
    }

    std::string out;
    out.reserve(trimmed.size());
    // "a.b." is cut into "a", "b" and an empty piece. The empty one is left out, and the loop puts
    // a delimiter after each of the other two.
    const std::size_t count = endsWithDelimiter ? pieces.size() - 1 : pieces.size();
    for (std::size_t p = 0; p < count; ++p) {
        const std::string_view piece = pieces[p];
        for (std::size_t i = 0; i < piece.size();) {
            const TextStep step = StepAt(piece, i);
            if (step.valid && IsUnicodeWhiteSpace(step.codePoint)) {
                i += step.length;
                continue;
            }
            // Puts back the white space before the first character, which keeps the gap between
            // sentences.
            out.append(piece.substr(0, i));
            // The first character that is not white space takes the capital even if it has no
            // upper case, so "3 Apples" becomes "3 apples".
            AppendStep(out, piece, i, step, casing.ToUpper(step.codePoint));
            out.append(casing.ToLower(piece.substr(i + step.length)));
            break;
        }
        if (endsWithDelimiter || p + 1 < pieces.size()) out.append(delimiter);
    }
    return out;
}

// Lowers everything first, so capitals inside a word are lost, then raises the first letter or
// digit of each word: "HELLO wORLD's" becomes "Hello World's".
std::string TextUtility::ToTitleCase(std::string_view text, const Engine::CultureInfo* culture) {
    Engine::CultureInfo current = Engine::CultureInfo::Invariant();
    const std::string lowered = CultureOrCurrent(culture, current).ToLower(text);
    // The title rule itself is the current culture's.
    const Engine::CultureInfo titleCulture = Engine::CultureInfo::CurrentCulture();
    std::string out;
    out.reserve(lowered.size());
    // An apostrophe can continue a word but not start one, so "'tis" becomes "'Tis".
    bool inWord = false;
    for (std::size_t i = 0; i < lowered.size();) {
        const TextStep step = StepAt(lowered, i);
        const char32_t c = step.codePoint;
        const bool wordCharacter = step.valid && Engine::CharacterInfo::IsLetterOrDigit(c);
        AppendStep(out, lowered, i, step, wordCharacter && !inWord ? titleCulture.ToUpper(c) : c);
        // An apostrophe or a combining mark goes on with the word it is in ("world's").
        inWord = wordCharacter ||
                 (inWord && step.valid && (c == U'\'' || c == 0x2019 || Engine::CharacterInfo::IsCombiningMark(c)));
        i += step.length;
    }
    return out;
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                                TextCaseFormat caseFormat,
                                                                const Engine::CultureInfo* culture) {
    (void)rightToLeft;
    return ToCase(text, caseFormat, culture);
}

// Stops at the first right-to-left character, so malformed bytes after it go unreported.
bool TextUtility::IsAnyCharacterRightToLeft(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const TextStep step = StepAt(text, i);
        if (!step.valid) return ReportRightToLeftFailure(text, i);
        if (IsRightToLeftCodePoint(step.codePoint)) return true;
        i += step.length;
    }
    return false;
}

// A character above U+FFFF takes two positions. In U+10900 followed by "a", position 0 answers
// true, position 1 throws because it is the second half of the pair, and position 2 answers false
// for "a".
bool TextUtility::IsCharacterRAndAlCat(std::string_view text, int position) {
    // Comes before the range checks, so empty text answers false for any position, even a negative
    // one.
    if (text.empty()) return false;
    if (position < 0) throw std::out_of_range("Index was out of range (Parameter 'position')");
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const TextStep step = StepAt(text, i);
        if (!step.valid) return ReportRightToLeftFailure(text, i);
        const int width = Engine::Utf8::Utf16Units(step.codePoint);
        if (units == position) return IsRightToLeftCodePoint(step.codePoint);
        if (width == 2 && units + 1 == position)
            throw std::invalid_argument("Position falls on the second half of a surrogate pair (Parameter 'position')");
        units += width;
        i += step.length;
    }
    // The walk ended before reaching the position, so it is at or past the number of units.
    throw std::out_of_range("Index was out of range (Parameter 'position')");
}

std::string TextUtility::RemoveWhitespaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const TextStep step = StepAt(text, i);
        if (!step.valid || !IsUnicodeWhiteSpace(step.codePoint)) out.append(text.substr(i, step.length));
        i += step.length;
    }
    return out;
}

// Cuts only between characters: "a" followed by U+1F600 with a limit of 2 gives "a", since the
// second character needs two units and only one is left. A limit of 0 gives empty text.
std::string TextUtility::Truncate(std::string_view text, int maxChars) {
    if (maxChars < 0) throw std::out_of_range("Length cannot be less than zero (Parameter 'maxChars')");
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const TextStep step = StepAt(text, i);
        const int width = step.valid ? Engine::Utf8::Utf16Units(step.codePoint) : 1;
        if (units + width > maxChars) return std::string(text.substr(0, i));
        units += width;
        i += step.length;
    }
    return std::string(text);
}

}  // namespace Lumora::Utility
