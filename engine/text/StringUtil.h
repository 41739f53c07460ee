#pragma once
#include <string>
#include <string_view>
#include <vector>

// The string operations a C#-style codebase leans on, with invariant (ASCII)
// casing and the C# white-space set of the ASCII range.
namespace Engine::TextFormat {

bool IsWhiteSpace(char c);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
bool IsNullOrWhiteSpace(std::string_view text);

std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

// Every occurrence, left to right without overlaps. An empty `from` throws
// std::invalid_argument, as in C#.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// Empty entries are kept, as String.Split does by default.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);

}  // namespace Engine::TextFormat
