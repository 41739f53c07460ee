#pragma once
// The world as the main camera sees it: each active renderer's box, its
// faces towards the camera filled in its material's colour (or texture),
// nearer surfaces over farther ones by a depth buffer; particle systems as
// dots for their live particles; enabled outlines traced around the pixels
// of the objects they sit on.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {
class Outline;
class Renderer;
class Texture;
class World;
}  // namespace Engine

namespace Engine::Render {

class CameraProjection;
class FrameImage;
class TextureLibrary;

class WorldPass {
public:
    void Draw(World& world, const CameraProjection& camera, FrameImage& image, TextureLibrary& textures);

private:
    struct Item {
        Color color;
        const Texture* texture = nullptr;
        int outline = -1;  // index into outlines_
    };
    struct OutlineArea {
        const Outline* outline = nullptr;
        int minColumn, minRow, maxColumn, maxRow;  // pixels it covers; empty while min > max
    };
    void DrawBox(const Renderer& renderer, std::uint32_t id, const CameraProjection& camera, FrameImage& image);
    void DrawParticles(World& world, const CameraProjection& camera, FrameImage& image);
    void DrawOutline(const OutlineArea& area, int index, FrameImage& image);

    std::vector<float> depth_;
    std::vector<std::uint32_t> ids_;  // 1 + index into items_; 0 for none
    std::vector<Item> items_;
    std::vector<OutlineArea> outlines_;
    std::vector<std::uint8_t> inside_;
    std::vector<std::uint8_t> spread_;
};

}  // namespace Engine::Render
