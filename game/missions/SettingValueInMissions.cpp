/*
 * Walks the children in order when enabled and writes a cash multiplier into each mission record.
 * The value depends on position alone, so enabling again writes the same numbers.
 */
#include "game/missions/SettingValueInMissions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/core/save/MissionDatas.h"
#include "game/missions/IMissions.h"

namespace Game {

void SettingValueInMissions::OnEnable() { ApplyCashMultipliers(); }

std::int32_t SettingValueInMissions::CashMultiplierAt(std::int64_t position) {
    // Upper bounds are exclusive: position 49 gives 5, 50 gives 3, 75 gives 2 and 105 gives 1.
    if (position < 50) return 5;
    if (position < 75) return 3;
    if (position < 105) return 2;
    if (position < 200) return 1;
    return 0;
}

void SettingValueInMissions::ApplyCashMultipliers() {
    if (!canUpdate) return;
    std::int64_t position = startId;
    for (Engine::Transform* child : transform().children()) {
        IMissions* mission = child->gameObject().GetComponent<IMissions>();
        MissionDatas* record = mission != nullptr ? mission->GetMissionDatas() : nullptr;
        if (record == nullptr) {
            Engine::Log::Warning("Mission group child " + child->gameObject().name() + " carries no mission", name());
        } else if (const std::int32_t multiplier = CashMultiplierAt(position); multiplier > 0) {
            record->cashMultiplier = multiplier;
        }
        // Counts children without a mission too, so a gap does not shift the later ones.
        ++position;
    }
}

}  // namespace Game
