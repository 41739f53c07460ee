#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The foundation module's types, for discovery and creation by name. The
// service host calls each module's Register... function in module order.
void RegisterFoundationTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
