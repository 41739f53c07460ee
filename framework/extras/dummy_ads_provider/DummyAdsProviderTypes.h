#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The simulated providers (mediation before cross-promotion in each format),
// their configuration node and records.
void RegisterDummyAdsProviderTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
