#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The logger configurator module's types (after the foundation's).
void RegisterLoggerConfiguratorTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
