#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The mediation providers (banner, interstitial, rewarded), their
// configuration node and records.
void RegisterApplovinMaxProviderTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
