#pragma once

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora {

// The asset module's types: its contract, service and configuration nodes.
void RegisterAssetsTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
