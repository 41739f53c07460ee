#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/imgui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/media/Texture.h"

namespace Engine {

enum class GuiControl : std::uint8_t { Box, Button, Label, Texture };

// One control drawn in a GUI pass. Rectangles are in GUI space: pixels from
// the top-left corner of the screen.
struct GuiDrawCall {
    GuiControl control = GuiControl::Box;
    Rect rect;
    std::string text;
    GuiStyle style;
    bool pressed = false;  // buttons: whether this call returned true
    // Textures: the picture, stretched over the rectangle; held so that a
    // later render of this pass still finds it.
    std::shared_ptr<const Texture> texture;
};

}  // namespace Engine
