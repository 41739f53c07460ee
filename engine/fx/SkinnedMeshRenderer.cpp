/*
 * Reads and writes blend shape weights by index, with both paths checked by CheckIndex first.
 */
#include "engine/fx/SkinnedMeshRenderer.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
void CheckIndex(int index, int count, const std::string& owner) {
    // Checked while still signed: cast to size_t, -1 would become a huge index. With no shapes,
    // every index throws.
    if (index < 0 || index >= count)
        throw std::invalid_argument("Blend shape " + std::to_string(index) + " out of range 0.." +
                                    std::to_string(count - 1) + " on '" + owner + "'");
}
}  // namespace

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    CheckIndex(index, blendShapeCount(), name());
    return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    CheckIndex(index, blendShapeCount(), name());
    weights_[static_cast<std::size_t>(index)] = weight;
}

}  // namespace Engine
