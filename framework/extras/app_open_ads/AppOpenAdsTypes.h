#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The app-open ads service and its configuration node.
void RegisterAppOpenAdsTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
