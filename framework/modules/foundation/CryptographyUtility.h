#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/codec/Md5.h"

namespace Lumora::Utility {

class CryptographyUtility {
public:
    // The MD5 of the text's UTF-8 bytes or of the bytes, as 32 lower-case hexadecimal digits.
    static std::string MD5(std::string_view input) { return Engine::Md5::Hex(input); }
    static std::string MD5(std::span<const std::uint8_t> data) { return Engine::Md5::Hex(data); }
};

}  // namespace Lumora::Utility
