#pragma once
#include <compare>
#include <string>
#include <string_view>

namespace Lumora::Utility {

// A dotted version number of two to four parts (Major.Minor[.Build[.Revision]]);
// an absent part is -1 and orders before 0.
struct VersionNumber {
    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;

    // Throws std::invalid_argument unless the text is two to four dot-separated
    // non-negative 32-bit numbers (white space around a part is allowed).
    static VersionNumber Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const VersionNumber&) const = default;
};

}  // namespace Lumora::Utility
