#pragma once
// A curve through keys (time, value), straight between keys and flat beyond
// the first and last; a curve without keys reads 0 everywhere. Scene data
// uses it for tuning values that depend on another (drag speed by zoom).
#include <vector>

namespace Engine {

class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace Engine
