/*
 * Trims, compares, searches and rebuilds strings byte by byte, with case folding limited to ASCII
 * letters. The trimming functions return views into the caller's text, so that text must outlive
 * them, while the casing, replacing, splitting and joining functions return strings of their own.
 * The case-insensitive searches all reduce to EqualsIgnoreCase on a slice of equal length.
 */
#include "engine/text/StringUtil.h"

#include <stdexcept>

namespace Engine::TextFormat {
namespace {

// Works without the C locale and leaves bytes of 0x80 and above alone, so UTF-8 sequences pass
// through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// The range from '\t' to '\r' also takes in line feed, vertical tab and form feed.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

bool IsNullOrWhiteSpace(std::string_view text) { return Trim(text).empty(); }

std::string ToUpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Upper(c);
    return out;
}

std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // The size test comes first because the slice must be as long as the prefix; an empty prefix
    // matches any text.
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    // An empty `part` matches at index 0, even in an empty text.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (EqualsIgnoreCase(text.substr(i, part.size()), part)) return true;
    }
    return false;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position without moving `start`, and the loop would
    // not end.
    if (from.empty()) throw std::invalid_argument("Replace: the text to replace is empty");
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search resumes behind the match in the source, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The tail is added even when empty, so "" gives one empty entry and "a," gives "a" and "".
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

}  // namespace Engine::TextFormat
