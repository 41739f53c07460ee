/*
 * Turns scene-data keys into a time-sorted list and samples colours from it. FromData drops
 * malformed keys and passes the rest to the constructor, whose clamping and sorting the binary
 * search in Evaluate relies on.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
float Clamp01(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

}  // namespace

Gradient::Gradient(std::vector<ColorKey> keys) : keys_(keys.begin(), keys.end()) {
    // Clamped before the sort, since a NaN time would break its ordering. Keys at 1.2 and 1.5 both
    // land on 1 and keep their given order.
    for (ColorKey& key : keys_) key.time = Clamp01(key.time);
    std::stable_sort(keys_.begin(), keys_.end(), [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

Gradient Gradient::FromData(const Data& data, std::size_t* skipped) {
    std::vector<ColorKey> keys;
    std::size_t left = 0;
    for (const KeyData& key : data.colorKeys) {
        const std::vector<float>& c = key.color;
        if (c.size() != 3 && c.size() != 4) {
            ++left;
            continue;
        }
        keys.push_back({key.time, Color{c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f}});
    }
    if (skipped != nullptr) *skipped = left;
    return Gradient(std::move(keys));
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    t = Clamp01(t);
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const ColorKey& k) { return v < k.time; });
    // The end checks leave t strictly inside the key range, so both neighbours exist.
    const ColorKey& b = *next;
    const ColorKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.color;
    return Color::LerpUnclamped(a.color, b.color, (t - a.time) / span);
}

}  // namespace Engine
