#pragma once
#include "framework/modules/advertisements_interface/IAdResult.h"

namespace Lumora::Advertisements {

// The interstitial format's result; its registration is what makes the format known.
class IInterstitialAdResult : public virtual IAdResult {};

}  // namespace Lumora::Advertisements
