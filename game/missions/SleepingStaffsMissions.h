/*
 * Ties a wake-up mission to the MissionKind hooks for reading its standing and finding the list
 * that owns it.
 */
#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Sleeping workers woken by tap.
class SleepingStaffsMissions : public MissionKind {
public:
    enum class MissionType : std::int32_t { WakeUp = 0 };

    MissionType missionType = MissionType::WakeUp;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
