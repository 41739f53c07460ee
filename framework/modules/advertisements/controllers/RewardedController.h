#pragma once
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements_interface/IRewardedController.h"

namespace Lumora::Advertisements::Rewarded {

// Turns its own show into the service-wide fullscreen events.
class RewardedController : public AdUnitController<IRewardedAdResult>, public virtual IRewardedController {
public:
    RewardedController();
};

}  // namespace Lumora::Advertisements::Rewarded
