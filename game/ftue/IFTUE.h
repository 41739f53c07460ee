#pragma once

namespace Game {

// One tutorial step as the sequencer sees it: started by position, never by type.
class IFTUE {
public:
    virtual ~IFTUE() = default;
    // Starts the step: its first screen, or the arming of its trigger.
    virtual void Execute() = 0;
    // The step's place in the sorted list, set in the scene.
    virtual int GetFTUEIndex() const = 0;
    // Started or queued by the sequencer since the launch; never saved.
    virtual bool FtueTriggerred() const = 0;
    virtual void SetFtueTriggerred(bool triggered) = 0;
    // False for a place holder whose tutorial is not built: the sequencer
    // then leaves the position alone.
    virtual bool Playable() const { return true; }
};

}  // namespace Game
