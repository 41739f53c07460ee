#pragma once
#include <string>

namespace Engine {
class World;
}

namespace Engine::Render {

// Draws the world's frame as it stands (the world's ScreenRenderer and its
// settings) and writes it to `path` as a PNG, replacing any file there.
// Returns false with `error` (when given) saying why when the picture cannot
// be made or written; never throws.
bool SaveScreenshot(World& world, const std::string& path, std::string* error = nullptr);

}  // namespace Engine::Render
