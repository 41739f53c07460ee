/*
 * Packing speed popup that disappears at once after any video answer, watched or not, instead of
 * fading out.
 */
#pragma once
#include "game/upgrades/rv/RvPopup.h"

namespace Game {

// Double packing-worker speed.
class TwoxPackagingWorkerSpeedRV final : public RvPopup {
public:
    TwoxPackagingWorkerSpeedRV() { hidesOnVideoAnswer = true; }
    std::string_view OfferName() const override { return "2x_packaging_worker_speed"; }

protected:
    void Grant() override;
};

}  // namespace Game
