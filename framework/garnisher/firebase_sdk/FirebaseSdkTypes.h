#pragma once

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora {

// The analytics contract, service and its Android implementation.
void RegisterFirebaseSdkTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
