#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The campaign source's server records.
void RegisterCrossPromotionWaterfallSourceTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
