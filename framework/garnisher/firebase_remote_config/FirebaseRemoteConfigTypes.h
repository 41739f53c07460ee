#pragma once

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora {

// The remote-config contracts, the service, the core's handler and the Android implementation.
void RegisterFirebaseRemoteConfigTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
