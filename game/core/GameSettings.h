#pragma once
#include <string_view>

namespace Engine {
class Prefs;
}

namespace Game {

// The one rule for the sound, music and haptics settings: a stored zero (or
// no value) means on, anything else off; a toggle writes only 0 or 1.
class GameSettings {
public:
    static constexpr const char* SoundKey = "sound";
    static constexpr const char* MusicKey = "music";
    static constexpr const char* HapticKey = "haptic";

    static bool IsOn(const Engine::Prefs& prefs, std::string_view key);
    // Flips the setting and answers whether it is on now.
    static bool Toggle(Engine::Prefs& prefs, std::string_view key);
};

}  // namespace Game
