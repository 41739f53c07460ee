#pragma once
#include "framework/modules/advertisements_interface/IAdResult.h"

namespace Lumora::Advertisements {

class IRewardedAdResult : public virtual IAdResult {
public:
    // The user earned the reward.
    virtual bool WasRewarded() const = 0;
    virtual void SetWasRewarded(bool value) = 0;
};

}  // namespace Lumora::Advertisements
