/*
 * Construction only adds capture-free handlers; the advertisements service is looked up at each
 * raise, not here.
 */
#include "framework/modules/advertisements/controllers/InterstitialController.h"

#include "framework/modules/advertisements/controllers/FullscreenAdEvents.h"

namespace Lumora::Advertisements {

InterstitialController::InterstitialController() { FullscreenAdEvents::Bind<IInterstitialAdResult>(willShow, finished); }

}  // namespace Lumora::Advertisements
