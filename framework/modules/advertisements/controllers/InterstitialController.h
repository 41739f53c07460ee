#pragma once
#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements_interface/IInterstitialController.h"

namespace Lumora::Advertisements {

// Turns its own show into the service-wide fullscreen events.
class InterstitialController : public AdUnitController<IInterstitialAdResult>, public virtual IInterstitialController {
public:
    InterstitialController();
};

}  // namespace Lumora::Advertisements
