#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The cross-promotion module's types: the installed-app filter, tracking events, impression target.
void RegisterCrossPromotionTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
