/*
 * Loads textures on first request and keeps them in a map that owns them, so repeated lookups by
 * id return the same pointer.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

namespace Engine::Render {

void TextureLibrary::SetRoot(std::filesystem::path resourcesFolder) {
    if (resourcesFolder == root_) return;
    root_ = std::move(resourcesFolder);
    // Frees the loaded textures, so pointers from Find must not be used after the root changes.
    textures_.clear();
}

const Texture* TextureLibrary::Find(const std::string& id) {
    if (id.empty()) return nullptr;
    if (auto it = textures_.find(id); it != textures_.end()) return it->second.get();
    std::unique_ptr<Texture> texture;
    if (auto bytes = Resources(root_).LoadBytes(id)) {
        texture = std::make_unique<Texture>();
        if (!texture->LoadImage(*bytes)) {
            Log::Warning("Render: the texture '" + id + "' is not a readable PNG or JPEG; drawn plain");
            texture.reset();
        }
    } else {
        Log::Warning("Render: no texture '" + id + "' in " + root_.string() + "; drawn plain");
    }
    // A failed load is stored as null too, which stops later calls from reading and warning again.
    return textures_.emplace(id, std::move(texture)).first->second.get();
}

}  // namespace Engine::Render
