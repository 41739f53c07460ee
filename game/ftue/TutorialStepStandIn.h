#pragma once
#include "engine/core/Component.h"
#include "game/ftue/IFTUE.h"

namespace Game {

// Holds a position of the sequencer whose tutorial is not built yet, so the
// sorted positions of the built ones are right.
class TutorialStepStandIn : public Engine::Component, public IFTUE {
public:
    int ftueIndex = 0;
    bool ftueTriggerred = false;

    void Start() override;

    void Execute() override;
    int GetFTUEIndex() const override { return ftueIndex; }
    bool FtueTriggerred() const override { return ftueTriggerred; }
    void SetFtueTriggerred(bool triggered) override { ftueTriggerred = triggered; }
    bool Playable() const override { return false; }

private:
    bool logged_ = false;
};

}  // namespace Game
