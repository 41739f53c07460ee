/*
 * Hooks willShow and finished once per controller; when no service is found at raise time, nothing
 * is raised.
 */
#include "framework/modules/advertisements/controllers/RewardedController.h"

#include "framework/modules/advertisements/controllers/FullscreenAdEvents.h"

namespace Lumora::Advertisements::Rewarded {

RewardedController::RewardedController() { FullscreenAdEvents::Bind<IRewardedAdResult>(willShow, finished); }

}  // namespace Lumora::Advertisements::Rewarded
