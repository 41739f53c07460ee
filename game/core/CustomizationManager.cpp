/*
 * Keeps the first instance to wake as the shared one until that instance is destroyed, and answers
 * both unlock queries with a fixed false.
 */
#include "game/core/CustomizationManager.h"

namespace Game {

void CustomizationManager::Awake() {
    if (customizationManager == nullptr) customizationManager = this;
}

void CustomizationManager::OnDestroy() {
    if (customizationManager == this) customizationManager = nullptr;
}

bool CustomizationManager::IsAllFloorUnlocked(std::int32_t) const { return false; }

bool CustomizationManager::IsAllWallUnlocked(std::int32_t) const { return false; }

}  // namespace Game
