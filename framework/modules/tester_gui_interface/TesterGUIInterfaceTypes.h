#pragma once

namespace Lumora {

namespace Utility {
class ReflectionUtility;
}

// The tester GUI's contracts; before every module that carries a tool panel.
void RegisterTesterGUIInterfaceTypes(Utility::ReflectionUtility& types);

}  // namespace Lumora
