#pragma once
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// Double kiosk speed; hides at once after any video answer.
class TwoxOrderMachineSpeedRv final : public RvPopup {
public:
    std::string_view OfferName() const override { return "2x_selfordering_machine_speed"; }

protected:
    void Grant() override;
    void OnVideoAnswered(bool watched) override;
};

}  // namespace Game
