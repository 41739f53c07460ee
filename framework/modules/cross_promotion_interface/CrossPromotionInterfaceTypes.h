#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The cross-promotion contracts and the records both server answers share.
void RegisterCrossPromotionInterfaceTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
