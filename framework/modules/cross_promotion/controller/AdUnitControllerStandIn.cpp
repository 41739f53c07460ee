#include "framework/modules/cross_promotion/controller/AdUnitControllerStandIn.h"

namespace Lumora::CrossPromo {

void AdUnitControllerStandIn::Initialize() {
    isInitialized_ = true;
    if (hook_) hook_(unit_, true);
}

void AdUnitControllerStandIn::Deinitialize() {
    isInitialized_ = false;
    if (hook_) hook_(unit_, false);
}

}  // namespace Lumora::CrossPromo
