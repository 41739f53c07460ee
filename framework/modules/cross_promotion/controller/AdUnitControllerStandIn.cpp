/*
 * Switches the initialised flag and then reports the change through the base's hook, so the hook
 * already sees the new state.
 */
#include "framework/modules/cross_promotion/controller/AdUnitControllerStandIn.h"

namespace Lumora::CrossPromo {

void AdUnitControllerStandIn::Initialize() {
    isInitialized_ = true;
    ReportLifecycle(true);
}

void AdUnitControllerStandIn::Deinitialize() {
    isInitialized_ = false;
    ReportLifecycle(false);
}

}  // namespace Lumora::CrossPromo
