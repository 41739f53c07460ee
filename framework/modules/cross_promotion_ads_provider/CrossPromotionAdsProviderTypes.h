#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The cross-promotion ads provider module's types: its tester panel.
void RegisterCrossPromotionAdsProviderTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
