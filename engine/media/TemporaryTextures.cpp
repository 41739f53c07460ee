/*
 * Lends textures and takes them back for reuse. A texture moves from the free list to the lent
 * list and back, and the lent list keeps it alive until it is released.
 */
#include "engine/media/TemporaryTextures.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

std::shared_ptr<Texture> TemporaryTextures::GetTemporary(int width, int height, bool linear) {
    if (width < 1 || height < 1 || width > Texture::kMaxDimension || height > Texture::kMaxDimension)
        throw std::invalid_argument("GetTemporary: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is out of range");
    // Searches from the newest end, so the most recently returned match is reused. Size and linear
    // flag must both be equal.
    auto fits = std::find_if(free_.rbegin(), free_.rend(), [&](const std::shared_ptr<Texture>& t) {
        return t->Width() == width && t->Height() == height && t->Linear() == linear;
    });
    std::shared_ptr<Texture> texture;
    if (fits != free_.rend()) {
        texture = *fits;
        // A reverse iterator's base points one element further on, so advancing first makes base()
        // point at the match itself.
        free_.erase(std::next(fits).base());
        texture->Fill({0, 0, 0, 0});  // no picture of its last user shows through
    } else {
        texture = std::make_shared<Texture>(width, height, TextureFormatCode::RGBA32, 1, linear);
    }
    lent_.push_back(texture);
    return texture;
}

void TemporaryTextures::ReleaseTemporary(const std::shared_ptr<Texture>& texture) {
    auto found = std::find(lent_.begin(), lent_.end(), texture);
    if (!texture || found == lent_.end()) {
        Log::Warning("TemporaryTextures: a texture that is not lent by this pool was released; ignored.");
        return;
    }
    lent_.erase(found);
    free_.push_back(texture);
    // One texture is added per release, so dropping the oldest once restores the limit.
    if (free_.size() > KeptFree) free_.erase(free_.begin());
}

}  // namespace Engine
