#pragma once
#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora {

// The application metadata module's node, contract and service (after the foundation's).
void RegisterApplicationMetadataTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
