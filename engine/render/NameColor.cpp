/*
 * Hashes the bytes of a name and uses the hash only to pick a hue.
 */
#include "engine/render/NameColor.h"

#include <cstdint>

namespace Engine::Render {

Color NameColor::Of(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // The cast keeps bytes above 127 from sign-extending where char is signed, which would change
    // the hash between platforms.
    for (char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Hue from the hash, at a fixed saturation and value.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    // For example, hash % 360 = 90 gives hue 1.5, so sector 1 and f 0.5.
    const int sector = static_cast<int>(hue);
    const float f = hue - static_cast<float>(sector);
    const float v = 0.85f, s = 0.55f;
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace Engine::Render
