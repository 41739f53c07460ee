#pragma once

namespace Lumora {

namespace Utility {
class ReflectionUtility;
}

// The tester GUI: its node and sections, the service and the gesture launcher.
void RegisterTesterGUITypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
