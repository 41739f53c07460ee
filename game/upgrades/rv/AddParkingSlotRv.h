#pragma once
#include "game/upgrades/rv/RvNextSlotPopup.h"

namespace Game {

// The next parking slot for a video.
class AddParkingSlotRv final : public RvNextSlotPopup {
public:
    std::string_view OfferName() const override { return "add_parking_slot"; }

protected:
    double NextPrice() const override;
    std::string_view ThingName() const override { return "Parking Slot"; }
    void Grant() override;
};

}  // namespace Game
