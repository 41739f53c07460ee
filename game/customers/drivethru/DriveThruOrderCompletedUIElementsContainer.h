/*
 * Adapts the shared completed order card to the drive-thru by overriding its claim call and event
 * names.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/customers/CompletedOrderCard.h"

namespace Game {

class DriveThruManager;

// A completed drive-thru order waiting for its claim.
class DriveThruOrderCompletedUIElementsContainer : public CompletedOrderCard {
public:
    Engine::Ref<DriveThruManager> driveThruManager;

    void OnEnable() override;

protected:
    ClaimCall Claimer() const override;
    // The two event names keep gem claims and video claims apart in the records.
    const char* GemsClaimEvent() const override { return "gems:drive_thru_5x_reward"; }
    const char* VideoClaimEvent() const override { return "rv:drive_thru_3x_reward"; }
};

}  // namespace Game
