/*
 * Declares a mission about one manager type, where missionType decides whether a hire or a level
 * counts and the overrides give MissionKind its check and its list.
 */
#pragma once
#include "game/missions/MissionKind.h"
#include "game/kitchen/managers/ManagerTypes.h"

#include <cstdint>

namespace Game {

// A manager hired, or upgraded to a level.
class HireManagerAndUpgradeMissions : public MissionKind {
public:
    enum class MissionType : std::int32_t { Hire = 0, Upgrade = 1 };

    MissionType missionType = MissionType::Hire;
    ManagerTypes managerTypes = ManagerTypes::BurgerManager;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
    bool Join() override;
    void Leave() override;
};

}  // namespace Game
