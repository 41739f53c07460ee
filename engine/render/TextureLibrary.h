#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/media/Texture.h"

namespace Engine::Render {

// Sprites and material textures by resource id, decoded once through the
// engine's image loader from the packaged resources. A missing or unreadable
// one is logged once and then answers null, so its element draws plain.
class TextureLibrary {
public:
    void SetRoot(std::filesystem::path resourcesFolder);
    const Texture* Find(const std::string& id);

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
};

}  // namespace Engine::Render
