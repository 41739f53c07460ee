/*
 * Side-button offer that stops machines breaking; the base class handles the video and the hiding.
 */
#pragma once
#include "game/upgrades/rv/RvSideButton.h"

namespace Game {

// No machine breaking.
class NoMachineBreakRV final : public RvSideButton {
public:
    std::string_view OfferName() const override { return "no_machine_breaking"; }

protected:
    void Grant() override;
};

}  // namespace Game
