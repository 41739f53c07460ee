/*
 * Declares a mission whose missionType selects both the MarketingManager list it waits in and
 * whether a saved level can complete it.
 */
#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Customer-flow levels and ad campaigns started.
class MarketingMissions : public MissionKind {
public:
    enum class MissionType : std::int32_t { CustomerFlow = 0, OnlineAD = 1, SocialMediaAD = 2, InfluncerAD = 3, TVAD = 4 };

    MissionType missionType = MissionType::CustomerFlow;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
