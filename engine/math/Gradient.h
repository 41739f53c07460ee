#pragma once
// Colour keys over 0 to 1, blended linearly between keys and flat beyond the
// first and last; a gradient without keys reads white. Scene data gives the
// keys as { "time": t, "color": [r, g, b] or [r, g, b, a] }.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace Engine {

class Gradient {
public:
    struct ColorKey {
        float time = 0.0f;
        Color color;
    };

    // The scene-data form.
    struct KeyData {
        float time = 0.0f;
        std::vector<float> color;
        ENGINE_FIELDS(KeyData, time, color)
    };
    struct Data {
        std::vector<KeyData> colorKeys;
        ENGINE_FIELDS(Data, colorKeys)
    };

    Gradient() = default;
    // Key times are clamped to 0 to 1 and sorted.
    explicit Gradient(std::vector<ColorKey> keys);
    // Keys whose colour is not three or four numbers are left out and counted
    // in `skipped`.
    static Gradient FromData(const Data& data, std::size_t* skipped = nullptr);

    // t is clamped to 0 to 1.
    Color Evaluate(float t) const;
    const RecycledVector<ColorKey>& keys() const { return keys_; }

private:
    // Recycled memory: copied objects (a customer's sign) carry a gradient.
    RecycledVector<ColorKey> keys_;
};

}  // namespace Engine
