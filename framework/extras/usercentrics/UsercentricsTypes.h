#pragma once

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora {

// The consent platform's view, its Android proxy, records and node.
void RegisterUsercentricsTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
