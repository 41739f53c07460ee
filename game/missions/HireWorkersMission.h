#pragma once
#include "game/missions/MissionKind.h"

#include <cstdint>

namespace Game {

// Hires of packing workers, cleaners or drones; also done once the area is full.
class HireWorkersMission : public MissionKind {
public:
    enum class UpgradeType : std::int32_t { DiningPackingWorker = 0, DronePackingWorker = 1, DriveThruPackingWorker = 2, CleanerWorker = 3, Drone = 4 };

    UpgradeType upgradeType = UpgradeType::DiningPackingWorker;

    // Whether the hired count is at or above the area's maximum.
    bool CheckIfReachedMax() const;

protected:
    bool ReadStanding() override;
    MissionList* OwnerList() override;
    bool Reached(float current, float target) const override;

private:
    // The hired count and its maximum; false when the area is not in this scene.
    bool HiredAndMax(std::int64_t& hired, std::int64_t& max) const;
};

}  // namespace Game
