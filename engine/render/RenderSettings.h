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
    // World-space texts whose letters would come out smaller than this many
    // screen pixels are drawn this tall and upright, grown about their
    // alignment's point; their rectangles, and so what takes taps, stay as
    // they are. 0: as laid out.
    float minWorldTextPixels = 0.0f;
};

}  // namespace Engine::Render
