#pragma once
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/media/Texture.h"

namespace Engine {

// Render targets lent for a while (a video's frames, an effect's buffer):
// a released texture is kept and lent again to the next request of its size,
// so a screen that comes and goes does not allocate each time.
class TemporaryTextures : public WorldSystem {
public:
    // Released textures kept for reuse; older ones beyond this are freed.
    static constexpr std::size_t KeptFree = 4;

    explicit TemporaryTextures(World& world) : WorldSystem(world) {}

    // RGBA, 8 bits per channel, one mip level; transparent black. A size
    // outside 1..Texture::kMaxDimension throws std::invalid_argument.
    std::shared_ptr<Texture> GetTemporary(int width, int height, bool linear = false);
    // Hands the texture back. One not lent by this pool (or already back) is refused with a warning.
    void ReleaseTemporary(const std::shared_ptr<Texture>& texture);

    std::size_t LentCount() const { return lent_.size(); }
    std::size_t FreeCount() const { return free_.size(); }

private:
    std::vector<std::shared_ptr<Texture>> lent_;
    std::vector<std::shared_ptr<Texture>> free_;  // oldest first
};

}  // namespace Engine
