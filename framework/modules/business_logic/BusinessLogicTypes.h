#pragma once

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora {

// The business-logic services.
void RegisterBusinessLogicTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
