#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

// The car park as far as the missions need it: the list waiting for slot unlocks and
// whether every slot is open. The car park grows it when it comes.
class ParkingManager : public Engine::Component {
public:
    static inline ParkingManager* parkingManager = nullptr;
    static ParkingManager* Instance() { return parkingManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList spotUnlockMissions;

    void Awake() override;
    void OnDestroy() override;

    // Until the car park comes there are no slots to unlock.
    bool CheckAllSlotsUnlocked() const { return false; }
};

}  // namespace Game
