#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The cross-promotion ads provider module's types: the More Games format, its controller, the
// providers of every format (left out with `providers` false) and the tester panel.
void RegisterCrossPromotionAdsProviderTypes(Utility::ReflectionUtility& types, bool providers = true);

}  // namespace Lumora
