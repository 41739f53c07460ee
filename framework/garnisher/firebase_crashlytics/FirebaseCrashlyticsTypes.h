#pragma once

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora {

// The crash-report contract and its Android service.
void RegisterFirebaseCrashlyticsTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
