/*
 * Manages a renderer's material slots, copying a shared material the first time it is asked for
 * through GetMaterial, and derives drawn floats and world bounds.
 */
#include "engine/fx/Renderer.h"

#include <stdexcept>

#include "engine/core/Transform.h"

namespace Engine {

void Renderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    materials_.assign(materials.begin(), materials.end());
    // The new materials are shared again; a flag left set would make GetMaterial hand out the
    // shared one for editing.
    owned_.clear();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    materials_.resize(1);
    materials_.front() = std::move(material);
    owned_.clear();
}

Material& Renderer::GetMaterial(std::size_t index) {
    if (index >= materials_.size() || !materials_[index])
        throw std::invalid_argument("Renderer::GetMaterial: no material " + std::to_string(index) + " on '" +
                                    name() + "'");
    // Flags are sized on first use; growing keeps those already set and adds false for the rest.
    owned_.resize(materials_.size(), false);
    if (!owned_[index]) {
        materials_[index] = materials_[index]->Instantiate();
        owned_[index] = true;
    }
    return *materials_[index];
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> result;
    // Empty slots are skipped, so positions can shift: slots A, null, B give two pointers, with B
    // at 1.
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i]) result.push_back(&GetMaterial(i));
    return result;
}

float Renderer::DrawnFloat(std::string_view property) const {
    // Tests for presence, not value, so a block float of 0 still overrides the material.
    if (block_.HasFloat(property)) return block_.GetFloat(property);
    const Material* material = sharedMaterial();
    return material != nullptr ? material->GetFloat(property) : 0.0f;
}

Bounds Renderer::bounds() const {
    const Transform& t = transform();
    return Bounds(t.TransformPoint(localBounds_.center), Vector3::Scale(localBounds_.size(), t.lossyScale()));
}

}  // namespace Engine
