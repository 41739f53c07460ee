/*
 * Formats two 64-bit draws from a seeded generator as a version 4 GUID text.
 */
#include "platform/device/GuidText.h"

#include <cstdint>
#include <cstdio>

#include "engine/random/Xoshiro256.h"

namespace Platform {

std::string NewGuidText() { return GuidText(Engine::Xoshiro256::FreshSeed()); }

std::string GuidText(std::uint64_t seed) {
    Engine::Xoshiro256 bits(seed);
    const std::uint64_t high = bits.Next();
    // Version 4, variant 10xx, as a random GUID has them.
    const std::uint64_t low = (bits.Next() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 36 characters, hyphens included, and the closing zero.
    char text[37];
    // The version digit 4 is literal, so bits 12 to 15 of `high` are drawn but not shown.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace Platform
