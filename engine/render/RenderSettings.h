#pragma once
#include <filesystem>

#include "engine/math/Color.h"

namespace Engine::Render {

// What a frame picture is made with. A zero width or height takes the
// engine's screen size. Empty font files are looked for in the usual Debian
// places (fonts-dejavu-core); a set one replaces the search.
struct RenderSettings {
    int width = 0;
    int height = 0;
    Color background = Color::FromBytes(49, 77, 121);
    std::filesystem::path fontFile;
    std::filesystem::path boldFontFile;
};

}  // namespace Engine::Render
