#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/IMissions.h"

#include <vector>

namespace Game {

// The sleeping workers' registry as far as the missions need it: the list waiting for
// a worker woken by tap.
class SleepingCharacterManager : public Engine::Component {
public:
    static inline SleepingCharacterManager* sleepingCharacterManager = nullptr;
    static SleepingCharacterManager* Instance() { return sleepingCharacterManager; }

    using MissionList = std::vector<Engine::Ref<IMissions>>;
    MissionList wakeUpMissions;

    void Awake() override;
    void OnDestroy() override;
    // One step of the wake-up missions.
    void CheckForWakeUpMissions();
};

}  // namespace Game
