#pragma once
#include <cstdint>

namespace Engine {

// Keys the game and its tools read; Escape is also the phone's back key.
enum class Key : std::uint8_t { Escape, Return, Backspace, Count };

}  // namespace Engine
