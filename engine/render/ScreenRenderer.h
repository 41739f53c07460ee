#pragma once
// The engine's picture of the screen: `world.GetSystem<ScreenRenderer>()`.
// Render() draws the frame as the world stands (between frames): the
// background, the world through the main camera, then the interface (the
// canvases, the shown documents, the GUI pass). It
// keeps its buffers, fonts and textures between pictures, so only the first
// one pays for loading them. Nothing in it reads the time or uses threads:
// the same world gives the same pixels.
#include <optional>

#include "engine/core/WorldSystem.h"
#include "engine/render/DocumentPass.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GuiPass.h"
#include "engine/render/InterfacePass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/WorldPass.h"

namespace Engine::Render {

class ScreenRenderer final : public WorldSystem {
public:
    explicit ScreenRenderer(World& world) : WorldSystem(world) {}

    RenderSettings& settings() { return settings_; }

    // The picture size the settings ask for: their size, else the size the
    // interface is laid out for, else the camera's screen, else the device's.
    std::pair<int, int> PictureSize() const;

    // Throws std::invalid_argument when the picture size is outside 1..8192.
    const FrameImage& Render();
    const FrameImage& image() const { return image_; }

private:
    RenderSettings settings_;
    FontLibrary fonts_;
    TextureLibrary textures_;
    WorldPass worldPass_;
    InterfacePass interfacePass_;
    DocumentPass documentPass_;
    GuiPass guiPass_;
    FrameImage image_;
};

}  // namespace Engine::Render
