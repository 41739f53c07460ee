#pragma once
#include "game/upgrades/rv/RvNextSlotPopup.h"

namespace Game {

// The next seat for a video.
class AddSeatRV final : public RvNextSlotPopup {
public:
    std::string_view OfferName() const override { return "add_seats"; }

protected:
    double NextPrice() const override;
    std::string_view ThingName() const override { return "Seat"; }
    void Grant() override;
};

}  // namespace Game
