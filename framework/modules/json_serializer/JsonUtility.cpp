/*
 * Works on JSON as raw text, without building a value tree: it checks number tokens, escapes and
 * quotes strings, repairs broken UTF-8 and indents compact output. AppendEscaped is the core of
 * the escaping path; Escape and AppendQuoted wrap it, and it uses a table of plain bytes to copy
 * long runs and the UTF-8 decoder for bytes from 0x80 up. Results are appended to the caller's
 * string or returned as a new one, and no state is kept between calls.
 */
#include "framework/modules/json_serializer/JsonUtility.h"

#include "engine/text/Utf8.h"

#include <array>
#include <cstdint>

namespace Lumora::Serialization::Json {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Code points written as \uXXXX: invisible, formatting and non-characters
// that tools and transports tend to mangle.
bool NeedsUnicodeEscape(std::uint32_t cp) {
    // The highest value matched is 0xFFFF, so the four digits AppendUnicodeEscape writes are
    // enough; larger code points, such as 0x1F600, stay as UTF-8. AppendEscaped asks only about
    // code points of 0x80 and up, as its switch deals with the ASCII controls.
    return cp < 32 || (cp >= 127 && cp <= 159) || cp == 0xAD || (cp >= 0x600 && cp <= 0x604) || cp == 0x70F ||
           cp == 0x17B4 || cp == 0x17B5 || (cp >= 0x200C && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF || (cp >= 0xFFF0 && cp <= 0xFFFF);
}

// The well-formed UTF-8 sequence at text[i] (a byte of 0x80 or more): its
// length, or 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& cp) {
    char32_t codePoint = 0;
    const std::size_t length = Engine::Utf8::Decode(text, i, codePoint);
    cp = static_cast<std::uint32_t>(codePoint);
    return length;
}

void AppendUnicodeEscape(std::uint32_t cp, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    // The highest four bits go first and there are always four digits: 0xAD gives 0, 0, a, d. Bits
    // above the sixteenth would be dropped.
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(cp >> shift) & 0xF];
}

}  // namespace

bool JsonUtility::IsValidJsonNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    if (i >= n) return false;
    // A leading zero must stand alone: for "012" the scan stops at index 1 and the final length
    // check refuses it.
    if (text[i] == '0') {
        ++i;
    } else if (text[i] >= '1' && text[i] <= '9') {
        while (i < n && IsDigit(text[i])) ++i;
    } else {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (i >= n || !IsDigit(text[i])) return false;
        while (i < n && IsDigit(text[i])) ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= n || !IsDigit(text[i])) return false;
        while (i < n && IsDigit(text[i])) ++i;
    }
    return i == n;
}

namespace {

// Bytes copied as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    // DEL and the bytes from 0x80 up stay false, so they end the fast run and take the slower path
    // in AppendEscaped.
    for (int c = 32; c < 127; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

}  // namespace

void JsonUtility::AppendEscaped(std::string_view text, std::string& out) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Copy runs of plain ASCII in one go.
        std::size_t run = i;
        while (run < size && kPlain[static_cast<unsigned char>(data[run])]) ++run;
        if (run > i) {
            out.append(data + i, run - i);
            i = run;
            if (i >= size) break;
        }
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 0x80) {
            std::uint32_t cp = 0;
            std::size_t length = DecodeUtf8(text, i, cp);
            if (length == 0) {
                // Each byte that is not UTF-8 becomes U+FFFD, so the text reads back as written.
                AppendUnicodeEscape(0xFFFD, out);
                // Moving on by one byte lets a valid character right after the bad byte survive: a
                // stray 0x80 before 'A' gives one escape and then A.
                ++i;
                continue;
            }
            if (NeedsUnicodeEscape(cp)) AppendUnicodeEscape(cp, out);
            else out.append(data + i, length);
            i += length;
            continue;
        }
        switch (c) {
            case '\\': out.append("\\\\", 2); break;
            case '"': out.append("\\\"", 2); break;
            case 8: out.append("\\b", 2); break;
            case 9: out.append("\\t", 2); break;
            case 10: out.append("\\n", 2); break;
            case 12: out.append("\\f", 2); break;
            case 13: out.append("\\r", 2); break;
            default: AppendUnicodeEscape(c, out);  // the other controls and DEL
        }
        ++i;
    }
}

std::size_t JsonUtility::Utf8SequenceLength(std::string_view text, std::size_t i) {
    std::uint32_t cp = 0;
    return DecodeUtf8(text, i, cp);
}

bool JsonUtility::AppendReplacingInvalidUtf8(std::string_view text, std::string& out) {
    bool replaced = false;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
        // The run also takes in well-formed sequences and the ASCII between them, and stops only
        // at a malformed byte or the end. That is why text left after the copy means exactly one
        // byte to replace.
        while (run < text.size() && static_cast<unsigned char>(text[run]) >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, run);
            if (length == 0) break;
            run += length;
            while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i < text.size()) {
            out.append("\xEF\xBF\xBD");
            replaced = true;
            ++i;
        }
    }
    return replaced;
}

void JsonUtility::AppendQuoted(std::string_view text, std::string& out) {
    out.push_back('"');
    AppendEscaped(text, out);
    out.push_back('"');
}

std::string JsonUtility::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(text, out);
    return out;
}

std::string JsonUtility::Enquote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    // The text goes in unescaped, unlike in AppendQuoted, so a quote inside it would end the JSON
    // string early.
    out += '"';
    out.append(text);
    out += '"';
    return out;
}

std::string JsonUtility::PrettyPrintJson(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    int indent = 0;
    bool quoted = false;
    auto newline = [&] {
        out += '\n';
        // More closing than opening brackets make indent negative; without the clamp the cast to
        // an unsigned size would turn that into a huge count.
        out.append(static_cast<std::size_t>(indent > 0 ? indent : 0), '\t');
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A quote closes the text unless an odd run of backslashes escapes it.
            std::size_t backslashes = 0;
            // Two backslashes before the quote are an escaped backslash, so the quote closes the
            // text; with one or three the quote is part of it.
            for (std::size_t k = i; k > 0 && text[k - 1] == '\\'; --k) ++backslashes;
            if (backslashes % 2 == 0) quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted) {
            out += c;
            continue;
        }
        switch (c) {
            case ':': out += ": "; break;
            case '{':
            case '[':
                out += c;
                ++indent;
                newline();
                break;
            case '}':
            case ']':
                // The level drops before the line break so that the bracket lines up with the line
                // that opened it.
                --indent;
                newline();
                out += c;
                break;
            case ',':
                out += c;
                newline();
                break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace Lumora::Serialization::Json
