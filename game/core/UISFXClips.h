#pragma once
#include <cstdint>

namespace Game {

// The interface clips, by their index in the audio manager's clip list.
enum class UISFXClips : std::int32_t { buttonClick = 0, close = 1, upgrade = 2, unlock = 3, cashSound = 4 };

}  // namespace Game
