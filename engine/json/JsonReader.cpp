/*
 * Reads JSON text through one forward-moving cursor, without building a tree. A caller peeks at
 * the kind of the next value and calls the matching read, or loops over a container with its begin
 * and next calls. The first syntax error is stored and makes Peek, the container loops and
 * SkipValue give up from then on. Strings are handed around as views where possible and decoded
 * into a shared buffer where they hold escapes. ExpectEnd belongs after the outermost value, as
 * the reads themselves don't look at what follows.
 */
#include "engine/json/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine::Json {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes a lead byte that tells the length, then six bits per following byte: 0x20AC becomes E2 82
// AC. Surrogates must not get here; the string reader joins or refuses them first.
void AppendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

double JsonReader::Number::AsDouble() const {
    switch (type) {
    case Signed: return static_cast<double>(integer);
    case Unsigned: return static_cast<double>(unsignedInteger);
    // An OutOfRange number also lands here and gives the infinity that ReadNumber stored.
    default: return floating;
    }
}

const char* JsonReader::KindName(Kind kind) {
    switch (kind) {
    case Kind::Object: return "object";
    case Kind::Array: return "array";
    case Kind::String: return "string";
    case Kind::Number: return "number";
    case Kind::Boolean: return "boolean";
    case Kind::Null: return "null";
    default: return "invalid text";
    }
}

void JsonReader::SkipWhitespace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

void JsonReader::Fail(std::string_view what) {
    // Keeps the first error and its offset; later failures are mostly consequences of it.
    if (Failed()) return;
    error_ = "syntax error at byte " + std::to_string(pos_) + ": " + std::string(what);
}

bool JsonReader::Expect(char c) {
    SkipWhitespace();
    // On a mismatch the cursor stays on the offending byte, so the error reports that position.
    if (pos_ < text_.size() && text_[pos_] == c) {
        ++pos_;
        return true;
    }
    Fail(std::string("expected '") + c + "'");
    return false;
}

// Judges by the first character alone, so `tru` counts as a boolean until it is read. Invalid
// covers the end of the text too, and no error is recorded here.
JsonReader::Kind JsonReader::Peek() {
    if (Failed()) return Kind::Invalid;
    SkipWhitespace();
    if (pos_ >= text_.size()) return Kind::Invalid;
    switch (text_[pos_]) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't':
    case 'f': return Kind::Boolean;
    case 'n': return Kind::Null;
    default: return text_[pos_] == '-' || IsDigit(text_[pos_]) ? Kind::Number : Kind::Invalid;
    }
}

bool JsonReader::Open(char bracket) {
    // Too deep is not a syntax error: Failed() stays false, so a caller can tell the two apart and
    // still pass over the value with SkipValue.
    if (depth_ >= MaxDepth) return false;
    if (!Expect(bracket)) return false;
    ++depth_;
    firstInContainer_ = true;
    return true;
}

// True while an item follows (after its comma); false after the closer.
bool JsonReader::NextItem(char closer) {
    if (Failed()) return false;
    SkipWhitespace();
    if (pos_ < text_.size() && text_[pos_] == closer) {
        ++pos_;
        --depth_;
        // One flag serves all levels. The container just closed was an item of its parent, so the
        // parent now needs a comma: in `[[],1]` this is what demands the one before 1.
        firstInContainer_ = false;
        return false;
    }
    // A trailing comma passes here, and the error comes from what is read next: in `[1,]` the
    // value read meets the bracket.
    if (!firstInContainer_ && !Expect(',')) return false;
    firstInContainer_ = false;
    return true;
}

bool JsonReader::BeginObject() { return Open('{'); }

bool JsonReader::NextKey(std::string_view& key) {
    if (!NextItem('}')) return false;
    SkipWhitespace();
    if (pos_ >= text_.size() || text_[pos_] != '"') {
        Fail("expected a key");
        return false;
    }
    // Consuming the colon doesn't touch the scratch buffer, so the key view survives it.
    return ReadStringView(key) && Expect(':');
}

bool JsonReader::BeginArray() { return Open('['); }

bool JsonReader::NextElement() { return NextItem(']'); }

bool JsonReader::ReadString(std::string& out) {
    std::string_view view;
    if (!ReadStringView(view)) return false;
    out.assign(view.data(), view.size());
    return true;
}

// A string without escapes is a view into the text; otherwise it is decoded
// into the scratch buffer.
bool JsonReader::ReadStringView(std::string_view& out) {
    if (!Expect('"')) return false;
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
        // As a signed char, UTF-8 bytes from 0x80 up would be negative and fail the control
        // character test below.
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            out = text_.substr(start, pos_ - start);
            ++pos_;
            return true;
        }
        if (c == '\\') break;
        if (c < 0x20) {
            Fail("control character in a string");
            return false;
        }
        ++pos_;
    }
    // The first escape ends the view path: what was read so far is copied, and decoding goes on
    // from the backslash.
    scratch_.assign(text_.data() + start, pos_ - start);
    while (pos_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            // This view lasts until the next string with an escape overwrites the buffer.
            out = scratch_;
            return true;
        }
        if (c < 0x20) {
            Fail("control character in a string");
            return false;
        }
        if (c != '\\') {
            scratch_ += static_cast<char>(c);
            ++pos_;
            continue;
        }
        // A backslash as the last byte leaves the loop and is reported as an unterminated string.
        if (++pos_ >= text_.size()) break;
        const char e = text_[pos_++];
        switch (e) {
        case '"': scratch_ += '"'; break;
        case '\\': scratch_ += '\\'; break;
        case '/': scratch_ += '/'; break;
        case 'b': scratch_ += '\b'; break;
        case 'f': scratch_ += '\f'; break;
        case 'n': scratch_ += '\n'; break;
        case 'r': scratch_ += '\r'; break;
        case 't': scratch_ += '\t'; break;
        case 'u': {
            auto hex4 = [&](std::uint32_t& value) {
                if (pos_ + 4 > text_.size()) return false;
                auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
                // from_chars is content with fewer digits, so the end is compared to insist on all
                // four. The cursor moves only on success.
                if (ec != std::errc() || end != text_.data() + pos_ + 4) return false;
                pos_ += 4;
                return true;
            };
            std::uint32_t code = 0;
            if (!hex4(code)) {
                Fail("bad \\u escape");
                return false;
            }
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u' || (pos_ += 2, !hex4(low)) ||
                    low < 0xDC00 || low > 0xDFFF) {
                    Fail("unpaired surrogate in a \\u escape");
                    return false;
                }
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
                Fail("unpaired surrogate in a \\u escape");
                return false;
            }
            AppendUtf8(code, scratch_);
            break;
        }
        default: Fail("bad escape"); return false;
        }
    }
    Fail("unterminated string");
    return false;
}

// Checks the JSON grammar itself, because from_chars would also accept forms such as leading
// zeros. Converting is left to ReadNumber.
bool JsonReader::ScanNumber(std::string_view& token, bool& integral) {
    SkipWhitespace();
    const std::size_t start = pos_;
    auto digits = [&] {
        const std::size_t from = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
        return pos_ > from;
    };
    integral = true;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    // A leading zero stands alone: `012` yields the token `0` with the cursor on the 1, which no
    // comma, closer or end check accepts.
    if (pos_ < text_.size() && text_[pos_] == '0') {
        ++pos_;
    } else if (!digits()) {
        Fail("bad number");
        return false;
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        integral = false;
        if (!digits()) {
            Fail("bad number");
            return false;
        }
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        // An exponent makes the number floating even when its value is whole, as in `1e2`.
        integral = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (!digits()) {
            Fail("bad number");
            return false;
        }
    }
    token = text_.substr(start, pos_ - start);
    return true;
}

// Takes the first type that fits: signed, then unsigned, then double. 9223372036854775808 is one
// too large for signed and becomes Unsigned; -9223372036854775809 has no unsigned form and becomes
// Floating. True means the syntax was good, so callers must still look at the type for OutOfRange.
bool JsonReader::ReadNumber(Number& out) {
    std::string_view token;
    bool integral = false;
    if (!ScanNumber(token, integral)) return false;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (integral) {
        if (auto [end, ec] = std::from_chars(first, last, out.integer); ec == std::errc() && end == last) {
            out.type = Number::Signed;
            return true;
        }
        if (token[0] != '-') {
            if (auto [end, ec] = std::from_chars(first, last, out.unsignedInteger); ec == std::errc() && end == last) {
                out.type = Number::Unsigned;
                return true;
            }
        }
    }
    out.type = Number::Floating;
    auto [end, ec] = std::from_chars(first, last, out.floating);
    // from_chars gives no value here and doesn't say which way it failed. strtod does, but needs a
    // terminated copy: `1e400` gives infinity and OutOfRange, `1e-400` gives zero and stays
    // Floating.
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double, or so small that it rounds to zero or a subnormal.
        const std::string copy(token);
        out.floating = std::strtod(copy.c_str(), nullptr);
        if (std::isinf(out.floating)) out.type = Number::OutOfRange;
    }
    return true;
}

bool JsonReader::SkipLiteral(std::string_view word) {
    SkipWhitespace();
    // Near the end substr returns a shorter piece, which simply fails to match.
    if (text_.substr(pos_, word.size()) != word) {
        Fail("unexpected text");
        return false;
    }
    pos_ += word.size();
    return true;
}

bool JsonReader::ReadBoolean(bool& out) {
    SkipWhitespace();
    if (pos_ < text_.size() && text_[pos_] == 't') {
        out = true;
        return SkipLiteral("true");
    }
    // Anything not starting with `t` is tested against `false`, so other text fails there. The
    // output is written even then.
    out = false;
    return SkipLiteral("false");
}

bool JsonReader::ReadNull() { return SkipLiteral("null"); }

bool JsonReader::SkipValue() {
    // Nesting is tracked in a string of open brackets instead of recursion.
    std::string open;
    // Excess depth is only noted, so the cursor still ends up past the whole value.
    bool withinDepth = true;
    bool expectValue = true;
    std::string_view ignored;
    for (;;) {
        if (Failed()) return false;
        if (expectValue) {
            switch (Peek()) {
            case Kind::Object:
            case Kind::Array:
                // The same limit as in Open, counting the caller's containers and those opened
                // here: with depth_ at 510 two more levels fit and the third clears the flag.
                if (depth_ + open.size() >= MaxDepth) withinDepth = false;
                open += text_[pos_];
                ++pos_;
                firstInContainer_ = true;
                expectValue = false;
                continue;
            // The results of these reads are dropped; the Failed() check after the switch catches
            // their errors.
            case Kind::String: ReadStringView(ignored); break;
            case Kind::Number: {
                bool integral = false;
                ScanNumber(ignored, integral);
                break;
            }
            case Kind::Boolean: {
                bool b = false;
                ReadBoolean(b);
                break;
            }
            case Kind::Null: ReadNull(); break;
            default: Fail("expected a value"); return false;
            }
            if (Failed()) return false;
            // A plain value with no bracket open was the whole value to skip.
            if (open.empty()) return withinDepth;
            expectValue = false;
            firstInContainer_ = false;
            continue;
        }
        // Inside a container, after '{', '[' or a value.
        SkipWhitespace();
        if (pos_ >= text_.size()) {
            Fail("unterminated object or array");
            return false;
        }
        const char closer = open.back() == '{' ? '}' : ']';
        if (text_[pos_] == closer) {
            ++pos_;
            open.pop_back();
            // Also right for the caller when this was the outermost bracket: its own container has
            // now had an item, so its next one needs a comma.
            firstInContainer_ = false;
            if (open.empty()) return withinDepth;
            continue;
        }
        if (!firstInContainer_ && !Expect(',')) return false;
        firstInContainer_ = false;
        if (open.back() == '{') {
            SkipWhitespace();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                Fail("expected a key");
                return false;
            }
            // Leaves the cursor before the member's value, so objects and arrays share the value
            // step above. In `{"a":[1]}` the key is passed here, then the array is opened there.
            if (!ReadStringView(ignored) || !Expect(':')) return false;
        }
        // A closer right after a comma is now met where a value is due, so `[1,]` fails with
        // "expected a value".
        expectValue = true;
    }
}

void JsonReader::ExpectEnd() {
    if (Failed()) return;
    SkipWhitespace();
    // An earlier error is kept instead, since the cursor then stands in the middle of the text.
    if (pos_ != text_.size()) Fail(text_[pos_] == '\0' ? "NUL byte after the value" : "text after the value");
}

}  // namespace Engine::Json
