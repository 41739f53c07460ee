/*
 * Names the typed controller for interstitial results and adds no members, so callers can avoid
 * the template.
 */
#pragma once
#include "framework/modules/advertisements_interface/IInterstitialAdResult.h"
#include "framework/modules/advertisements_interface/IAdUnitController.h"

namespace Lumora::Advertisements {

class IInterstitialController : public virtual IAdUnitController<IInterstitialAdResult> {};

}  // namespace Lumora::Advertisements
