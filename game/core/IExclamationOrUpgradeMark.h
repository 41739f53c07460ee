#pragma once

namespace Game {

// Whatever can tell the HUD that an affordable purchase waits behind a button.
class IExclamationOrUpgradeMark {
public:
    virtual ~IExclamationOrUpgradeMark() = default;
    virtual bool CheckIfNeedToShowMark() = 0;
};

}  // namespace Game
