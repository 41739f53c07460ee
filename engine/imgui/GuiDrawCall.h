#pragma once
#include <cstdint>
#include <string>

#include "engine/imgui/GuiStyle.h"
#include "engine/math/Rect.h"

namespace Engine {

enum class GuiControl : std::uint8_t { Box, Button, Label };

// One control drawn in a GUI pass. Rectangles are in GUI space: pixels from
// the top-left corner of the screen.
struct GuiDrawCall {
    GuiControl control = GuiControl::Box;
    Rect rect;
    std::string text;
    GuiStyle style;
    bool pressed = false;  // buttons: whether this call returned true
};

}  // namespace Engine
