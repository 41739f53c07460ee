#pragma once
// Something drawn: enabled or not, with its materials and a box it occupies.
// Materials are shared (sharedMaterials) until a renderer asks for its own:
// GetMaterial / GetMaterials copy the shared ones once, so changes then touch
// this renderer only, as per-instance material properties do.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/Material.h"
#include "engine/fx/MaterialPropertyBlock.h"
#include "engine/physics/Bounds.h"

namespace Engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // In recycled memory: renderers come with every item the game makes.
    using MaterialList = std::vector<std::shared_ptr<Material>, Detail::RecyclingAllocator<std::shared_ptr<Material>>>;

    explicit Renderer(const std::vector<std::shared_ptr<Material>>& materials)
        : materials_(materials.begin(), materials.end()) {}
    Renderer(const Renderer& other)
        : Component(other), materials_(other.materials_), block_(other.block_), localBounds_(other.localBounds_) {}

    const MaterialList& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // One material in place of all, reusing the list's storage.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

    // This renderer's own copy of material `index` (throws std::invalid_argument out of range).
    Material& GetMaterial(std::size_t index = 0);
    std::vector<Material*> GetMaterials();

    // The local box of the drawn shape (centre and size); bounds() is its
    // axis-aligned world box (position and scale of the object, rotation ignored).
    void SetLocalBounds(Vector3 center, Vector3 size) { localBounds_ = Bounds(center, size); }
    Bounds bounds() const;

    // The renderer's own shader values over its materials (copied in and out).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    // A float as drawn: the block's value, else the first material's.
    float DrawnFloat(std::string_view property) const;

private:
    MaterialList materials_;
    MaterialPropertyBlock block_;
    std::vector<bool> owned_;  // slots already copied for this renderer
    Bounds localBounds_;
};

}  // namespace Engine
