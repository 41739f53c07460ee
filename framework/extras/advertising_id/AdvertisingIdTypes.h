#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The advertising-identifier contract, node, services and consent view (after the consent module's).
void RegisterAdvertisingIdTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
