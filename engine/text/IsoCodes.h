#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The code tables that culture and region names are checked against:
// ISO 639-1 languages and ISO 3166-1 alpha-2 regions.
class IsoCodes {
public:
    // The lower-case two-letter language code, none when it is not one.
    // The older codes some devices still report ("iw", "in", "ji") answer
    // their current form.
    static std::optional<std::string> Language(std::string_view code);
    // The upper-case two-letter region code, none when it is not one.
    static std::optional<std::string> Region(std::string_view code);
};

}  // namespace Engine
