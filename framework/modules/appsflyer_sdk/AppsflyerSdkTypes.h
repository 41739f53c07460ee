/*
 * Registers types with a reflection utility that needs only a forward declaration here.
 */
#pragma once

namespace Lumora {
namespace Utility {
class ReflectionUtility;
}

void RegisterAppsflyerSdkTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
