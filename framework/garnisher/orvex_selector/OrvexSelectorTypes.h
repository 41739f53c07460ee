#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The waterfall selector over the built-in formats and its configuration node.
void RegisterOrvexSelectorTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
