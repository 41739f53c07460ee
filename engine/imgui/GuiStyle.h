#pragma once
#include <optional>

#include "engine/math/Color.h"

namespace Engine {

// How an immediate-mode control is drawn. A font size of 0 means the skin's
// default; `background` stands for a texture filled with one colour.
struct GuiStyle {
    int fontSize = 0;
    Color textColor = Color::white();
    std::optional<Color> background;

    bool operator==(const GuiStyle&) const = default;
};

}  // namespace Engine
