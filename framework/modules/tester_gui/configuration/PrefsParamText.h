#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace Lumora::TesterGUI::Configuration {

// The store side of PrefsParam: the world's preference store through the
// framework's world, and the invariant texts of its three value kinds.
class PrefsParamText {
public:
    static bool Has(std::string_view key);
    static std::string Stored(std::string_view key);
    // Stores the text and saves the store at once.
    static void Store(std::string_view key, const std::string& text);

    // "True" / "False".
    static std::string Write(bool value);
    // The shortest text that reads back as the same float, with a point.
    static std::string Write(float value);
    static std::string Write(const std::string& value) { return value; }

    // Throw std::invalid_argument when the text is no such value: a bool is
    // "True" or "False" in any case, trimmed; a float is finite.
    static void Read(const std::string& text, bool& out);
    static void Read(const std::string& text, float& out);
    static void Read(const std::string& text, std::string& out) { out = text; }

    static void ReportUnreadable(std::string_view key, const std::string& text, const std::exception& error);
};

}  // namespace Lumora::TesterGUI::Configuration
