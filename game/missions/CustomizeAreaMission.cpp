/*
 * Checks floor or wall missions against the customization manager and picks the list for their
 * area. Packaging has no list and is never reported as reached.
 */
#include "game/missions/CustomizeAreaMission.h"

#include "game/core/customization/CustomizationManager.h"

namespace Game {

bool CustomizeAreaMission::ReadStanding() {
    if (customizeArea == CustomizeArea::Packaging) return false;
    const CustomizationManager* owner = CustomizationManager::Instance();
    if (owner == nullptr) return false;
    // The manager takes the area as the enum's number, so Production is passed as 0 and Dining as
    // 2; renumbering the enum would change what is asked.
    const auto area = static_cast<std::int32_t>(customizeArea);
    switch (customizeType) {
        case CustomizeType::Floor: return owner->IsAllFloorUnlocked(area);
        case CustomizeType::Wall: return owner->IsAllWallUnlocked(area);
    }
    return false;
}

MissionKind::MissionList* CustomizeAreaMission::OwnerList() {
    CustomizationManager* owner = CustomizationManager::Instance();
    if (owner == nullptr) return nullptr;
    // Whatever is not Floor is treated as Wall below.
    const bool floor = customizeType == CustomizeType::Floor;
    switch (customizeArea) {
        case CustomizeArea::Production:
            return floor ? &owner->floorCustomizeMissions_production : &owner->wallCustomizaMissions_production;
        case CustomizeArea::Dining: return floor ? &owner->floorCustomizaMissions_dining : &owner->wallCustomizaMissions_dining;
        case CustomizeArea::Packaging: return nullptr;
    }
    return nullptr;
}

}  // namespace Game
