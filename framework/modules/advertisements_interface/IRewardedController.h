/*
 * Binds the typed controller to the rewarded result, so its Show callback receives an object with
 * WasRewarded.
 */
#pragma once
#include "framework/modules/advertisements_interface/IRewardedAdResult.h"
#include "framework/modules/advertisements_interface/IAdUnitController.h"

namespace Lumora::Advertisements {

class IRewardedController : public virtual IAdUnitController<IRewardedAdResult> {};

}  // namespace Lumora::Advertisements
