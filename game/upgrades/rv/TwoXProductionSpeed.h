/*
 * Side-button offer of faster production; the base class handles the video and the hiding.
 */
#pragma once
#include "game/upgrades/rv/RvSideButton.h"

namespace Game {

// Double production speed.
class TwoXProductionSpeed final : public RvSideButton {
public:
    std::string_view OfferName() const override { return "2x_production_speed"; }

protected:
    void Grant() override;
};

}  // namespace Game
