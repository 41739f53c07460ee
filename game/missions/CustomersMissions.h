#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Customers reached in total, served, or VIPs served.
class CustomersMissions : public MissionKind {
public:
    enum class MissionType : std::int32_t { ReachCustomer = 0, ServeCustomer = 1, ServeVIPCustomer = 2 };

    MissionType missionType = MissionType::ReachCustomer;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
};

}  // namespace Game
