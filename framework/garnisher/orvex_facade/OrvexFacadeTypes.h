#pragma once

namespace Lumora {

namespace Utility {
class ReflectionUtility;
}

// The facade's tool panels; after every module they reach.
void RegisterOrvexFacadeTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
