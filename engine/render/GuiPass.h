#pragma once
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace Engine {
class World;
}

namespace Engine::Render {

class FontLibrary;
class FrameImage;

// Draws the last immediate-mode GUI pass over the interface: boxes and
// buttons as filled rectangles, their texts and labels from the top left.
class GuiPass {
public:
    void Draw(World& world, FrameImage& image, FontLibrary& fonts);

private:
    std::vector<RichChar> chars_;
    TextLayout layout_;
};

}  // namespace Engine::Render
