#pragma once
#include "engine/core/BlockRecycler.h"
// A mesh with blend shapes: a weight per shape index (0 to 100 by convention).
#include <vector>

#include "engine/fx/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(int blendShapeCount)
        : weights_(static_cast<std::size_t>(blendShapeCount > 0 ? blendShapeCount : 0), 0.0f) {}
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    // Indices outside 0..blendShapeCount-1 throw std::invalid_argument.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

private:
    Engine::RecycledVector<float> weights_;  // recycled: every customer made copies it
};

}  // namespace Engine
