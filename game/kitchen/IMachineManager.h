#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/core/save/ManagerDatas.h"

namespace Game {

// A production machine's manager as the machine and its button use it:
// hired or not, its level's multiplier record, and the jump onto the button
// that presses it. The managers' character implements it.
class IMachineManager {
public:
    virtual ~IMachineManager() = default;
    virtual bool IsHired() const = 0;
    // The saved record; null when there is none.
    virtual const ManagerDatas* GetManagerDatas() const = 0;
    // What the managed earning is multiplied by: element currentLevel - 1 of
    // the record's multipliers; 1 when the level has none (logged once).
    virtual float CurrentMultiplier() = 0;
    virtual void SetJumpAnim() = 0;
    // Raised by the jump when the manager lands on the button.
    virtual Engine::Event<>& OnJump() = 0;
    virtual Engine::GameObject& managerObject() = 0;
    virtual void ShowManager() = 0;
};

}  // namespace Game
