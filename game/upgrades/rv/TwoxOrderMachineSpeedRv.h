/*
 * Kiosk speed popup that disappears at once after any video answer, watched or not, instead of
 * fading out.
 */
#pragma once
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// Double kiosk speed.
class TwoxOrderMachineSpeedRv final : public RvPopup {
public:
    TwoxOrderMachineSpeedRv() { hidesOnVideoAnswer = true; }
    std::string_view OfferName() const override { return "2x_selfordering_machine_speed"; }

protected:
    void Grant() override;
};

}  // namespace Game
