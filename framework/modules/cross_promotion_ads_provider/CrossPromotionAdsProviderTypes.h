#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The cross-promotion ads provider module's types: the More Games format, its controller, the
// providers of every format and the tester panel.
void RegisterCrossPromotionAdsProviderTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
