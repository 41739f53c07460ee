#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// A fresh random GUID text, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hex.
std::string NewGuidText();
// The GUID text a generator seeded with `seed` gives (same seed, same text).
std::string GuidText(std::uint64_t seed);

}  // namespace Platform
