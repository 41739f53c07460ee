#pragma once
#include <cstdint>

namespace Game {

// The three rows of the settings panel.
enum class SettingType : std::int32_t { sound = 0, music = 1, haptic = 2 };

}  // namespace Game
