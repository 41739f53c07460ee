#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Lumora::Utility {

// Short identifiers that sort in creation order: base 62, last symbol lowest.
class SimpleGuid {
public:
    static constexpr std::string_view Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    // Random symbols from one generator seeded once (close calls never repeat a sequence).
    static std::string NewGuid(std::int32_t length);
    static std::string FirstGuid(std::int32_t length);
    static std::string NextGuid(std::string_view previous) { return NextGuid(previous, 0); }
    // With maxLength >= 1, a text already that long that would need to grow throws.
    static std::string NextGuid(std::string_view previous, std::int32_t maxLength);
    static std::string NextGuidOfLength(std::string_view previous, std::int32_t length);
};

}  // namespace Lumora::Utility
