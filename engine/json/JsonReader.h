#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Json {

// Nesting deeper than this is refused, as the framework's reader does.
inline constexpr std::size_t MaxDepth = 512;

// A cursor over JSON text that reads one value at a time, for readers that
// parse straight into their own data. Syntax errors stop it for good
// (Failed()); what a value means is the caller's business. Nothing recurses,
// so no text can exhaust the stack.
class JsonReader {
public:
    enum class Kind { Object, Array, String, Number, Boolean, Null, Invalid };

    struct Number {
        enum Type { Signed, Unsigned, Floating, OutOfRange } type = Signed;
        std::int64_t integer = 0;
        std::uint64_t unsignedInteger = 0;
        double floating = 0;
        // The value as a double (rounded for large integers).
        double AsDouble() const;
    };

    explicit JsonReader(std::string_view text) : text_(text) {}

    // The kind of the next value (whitespace skipped).
    Kind Peek();
    // The kind's name as errors show it ("object", "number", ...).
    static const char* KindName(Kind kind);

    // Objects: BeginObject consumes '{' (false when that would nest deeper
    // than MaxDepth; nothing is consumed then); NextKey gives each key in
    // turn, positioned before its value, and false after the closing '}'.
    // The key stays valid until the next string is read.
    bool BeginObject();
    bool NextKey(std::string_view& key);
    // Arrays alike: NextElement is true while a value follows.
    bool BeginArray();
    bool NextElement();

    bool ReadString(std::string& out);
    bool ReadNumber(Number& out);
    bool ReadBoolean(bool& out);
    bool ReadNull();
    // Passes over the next value whatever it is. False when it nests deeper
    // than MaxDepth from here (it is still passed over) or on a syntax error.
    bool SkipValue();
    // After the top-level value: nothing but whitespace may follow.
    void ExpectEnd();

    // Byte offset of the cursor: after Peek, where the next value starts;
    // after a value, just past it.
    std::size_t Offset() const { return pos_; }

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    void SkipWhitespace();
    void Fail(std::string_view what);
    bool Expect(char c);
    bool Open(char bracket);
    bool NextItem(char closer);
    bool ReadStringView(std::string_view& out);
    bool ScanNumber(std::string_view& token, bool& integral);
    bool SkipLiteral(std::string_view word);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t depth_ = 0;
    bool firstInContainer_ = false;
    std::string scratch_;
    std::string error_;
};

}  // namespace Engine::Json
