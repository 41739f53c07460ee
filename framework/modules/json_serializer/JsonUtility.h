#pragma once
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
    static std::string Enquote(std::string_view text);
};

}  // namespace Lumora::Serialization::Json
