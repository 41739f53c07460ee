/*
 * Reads and flips on/off settings in the prefs: a stored 5 reads as off, and Toggle then writes 0.
 */
#include "game/core/GameSettings.h"

#include "engine/storage/Prefs.h"

namespace Game {

bool GameSettings::IsOn(const Engine::Prefs& prefs, std::string_view key) { return prefs.GetInt(key, 0) == 0; }

bool GameSettings::Toggle(Engine::Prefs& prefs, std::string_view key) {
    const bool turnOn = !IsOn(prefs, key);
    prefs.SetInt(key, turnOn ? 0 : 1);
    return turnOn;
}

}  // namespace Game
