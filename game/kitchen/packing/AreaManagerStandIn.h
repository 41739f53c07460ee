#pragma once
#include "engine/core/Component.h"
#include "game/core/save/ManagerDatas.h"

#include <cstdint>

namespace Game {

class SaveDatasManager;

// A packing area's manager until the managers land: its object is shown
// while its saved level is above 0, and it counts as hired while shown. The
// packers pay its level's multiplier and are kept awake by it.
class AreaManagerStandIn : public Engine::Component {
public:
    // The managed packers, as the managers' registry numbers them.
    enum class Kind : std::int32_t { DriveThruManager = 11, DroneManager = 12, DiningManager = 13 };

    Kind managerType = Kind::DiningManager;

    // Active in the scene.
    bool IsHired() const;
    // The saved record of this kind; null without a save.
    ManagerDatas* GetManagerDatas() const;
    // Element currentLevel - 1 of the record's multipliers; 1 when the level
    // has none (logged).
    float CurrentMultiplier() const;
    // Shows the object when the saved level is above 0; never hides it.
    void ShowIfHired();

    static ManagerDatas* ManagerRecordOf(SaveDatasManager& save, Kind kind);
};

}  // namespace Game
