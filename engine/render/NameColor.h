#pragma once
#include <string_view>

#include "engine/math/Color.h"

namespace Engine::Render {

// A stable, fairly bright colour for something drawn without a colour of its
// own: the same name always gives the same colour.
class NameColor {
public:
    static Color Of(std::string_view name);
};

}  // namespace Engine::Render
