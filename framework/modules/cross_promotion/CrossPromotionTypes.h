#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The cross-promotion module's types (the installed-app filter so far).
void RegisterCrossPromotionTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
