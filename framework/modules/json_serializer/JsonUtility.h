#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Lumora::Serialization::Json {

class JsonUtility {
public:
    // Indents compact JSON with one tab per level; quoted texts are untouched.
    static std::string PrettyPrintJson(std::string_view text);
    // The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    static bool IsValidJsonNumber(std::string_view text);
    // Appends the escaped form of UTF-8 text; each byte that is not part of
    // well-formed UTF-8 is written as \ufffd.
    static void AppendEscaped(std::string_view text, std::string& out);
    // The escaped form between double quotes.
    static void AppendQuoted(std::string_view text, std::string& out);
    static std::string Escape(std::string_view text);
    // The length of the well-formed UTF-8 sequence at text[i], or 0 (overlong
    // forms, surrogates, above U+10FFFF, lead bytes above 0xF4, truncated).
    static std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);
    // Appends text with each byte that is not part of well-formed UTF-8
    // replaced by U+FFFD, as the writer would write it; answers whether any was.
    static bool AppendReplacingInvalidUtf8(std::string_view text, std::string& out);
    static std::string Enquote(std::string_view text);
};

}  // namespace Lumora::Serialization::Json
