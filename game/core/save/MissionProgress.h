/*
 * Saved progress of a mission, wrapping its MissionDatas with reveal, timing and completion state.
 */
#pragma once
#include "engine/core/Fields.h"
#include "game/core/save/MissionDatas.h"

#include <cstdint>
#include <string>

namespace Game {

// One active mission.
struct MissionProgress {
    bool missionRevealed = false;
    // Emptied on loading when it does not read as a round-trip date-time; an empty text is left
    // alone.
    std::string missionGivenDateTime;
    float elapsedTime = 0;
    MissionDatas missionDatas;
    bool missionsCompleted = false;
    std::int32_t customerCountWhenMissionCompleted = 0;

    bool operator==(const MissionProgress&) const = default;

    ENGINE_FIELDS(MissionProgress, missionRevealed, missionGivenDateTime, elapsedTime, missionDatas,
                  missionsCompleted, customerCountWhenMissionCompleted)
};

}  // namespace Game
