#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The engine host module's types.
void RegisterEngineHostTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
