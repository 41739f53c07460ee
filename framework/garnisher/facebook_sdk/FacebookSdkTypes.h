#pragma once

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora {

// The social SDK's contract, its service and its node.
void RegisterFacebookSdkTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
