#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The consent module's contract, node and service (after the foundation's).
void RegisterConsentTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
