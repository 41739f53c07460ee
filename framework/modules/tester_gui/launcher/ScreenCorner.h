#pragma once
#include <cstdint>

namespace Lumora::TesterGUI::Launcher {

// A corner zone of the screen; None is a point outside every zone.
enum class ScreenCorner : std::int32_t { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };

}  // namespace Lumora::TesterGUI::Launcher
