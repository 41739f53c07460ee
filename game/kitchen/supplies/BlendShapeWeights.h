#pragma once
#include "engine/fx/SkinnedMeshRenderer.h"

namespace Game {

// Blend-shape access that tolerates a mesh without the shape: scene meshes
// are data, and a missing shape must not stop the supply chain.
struct BlendShapeWeights {
    static bool Has(const Engine::SkinnedMeshRenderer* mesh, int shape) {
        return mesh && shape >= 0 && shape < mesh->blendShapeCount();
    }
    static void Set(Engine::SkinnedMeshRenderer* mesh, int shape, float weight) {
        if (Has(mesh, shape)) mesh->SetBlendShapeWeight(shape, weight);
    }
    static float Get(const Engine::SkinnedMeshRenderer* mesh, int shape) {
        return Has(mesh, shape) ? mesh->GetBlendShapeWeight(shape) : 0.0f;
    }
};

}  // namespace Game
