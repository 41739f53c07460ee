#pragma once

namespace Game {

// The unlock button of a machine not yet running, as the registry uses it:
// the next machine of each row shows its food instead of a question mark.
class IMachineUnlockSign {
public:
    virtual ~IMachineUnlockSign() = default;
    virtual void RevealFoodIcon() = 0;
};

}  // namespace Game
