#pragma once
#include "game/ftue/steps/TutorialStep.h"

namespace Game {

// Holds position 1 of the sequencer's order; it has no steps.
class ProductionAndPackingFTUE : public TutorialStep {
public:
    // Logs an error and does nothing: nothing of the game runs it on purpose.
    void Execute() override;
};

}  // namespace Game
