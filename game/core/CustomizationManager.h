#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <cstdint>
#include <vector>

namespace Game {

// Customisation as far as the missions need it: the lists waiting for a floor or
// wall design applied in the production or dining area.
class CustomizationManager : public Engine::Component {
public:
    static inline CustomizationManager* customizationManager = nullptr;
    static CustomizationManager* Instance() { return customizationManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList floorCustomizeMissions_production;
    MissionList wallCustomizaMissions_production;
    MissionList floorCustomizaMissions_dining;
    MissionList wallCustomizaMissions_dining;

    void Awake() override;
    void OnDestroy() override;

    // No design can be unlocked yet, so no area is complete.
    bool IsAllFloorUnlocked(std::int32_t area) const;
    bool IsAllWallUnlocked(std::int32_t area) const;
};

}  // namespace Game
