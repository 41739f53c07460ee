/*
 * Turns dotted text into a version number and back, in one strict pass that throws rather than
 * return a partly read version.
 */
#include "framework/modules/foundation/VersionNumber.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "engine/text/StringUtil.h"

namespace Lumora::Utility {

VersionNumber VersionNumber::Parse(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // At the last part dot is npos, which as a length means the rest of the text.
        const std::string_view part = Engine::TextFormat::Trim(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars takes a minus sign and stops at the first odd character, so both are tested:
        // "1.-2", "1.2a" and "1." are refused.
        if (part.empty() || part.front() == '-' || error != std::errc() || end != part.data() + part.size())
            throw std::invalid_argument("Version string '" + std::string(text) + "' is not a version number.");
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw std::invalid_argument("Version string '" + std::string(text) + "' needs two to four parts.");
    VersionNumber version;
    version.Major = parts[0];
    version.Minor = parts[1];
    if (parts.size() > 2) version.Build = parts[2];
    if (parts.size() > 3) version.Revision = parts[3];
    return version;
}

std::string VersionNumber::ToString() const {
    std::string text = std::to_string(Major) + "." + std::to_string(Minor);
    if (Build >= 0) text += "." + std::to_string(Build);
    // Revision without Build is dropped, since it would be read back as Build.
    if (Build >= 0 && Revision >= 0) text += "." + std::to_string(Revision);
    return text;
}

}  // namespace Lumora::Utility
