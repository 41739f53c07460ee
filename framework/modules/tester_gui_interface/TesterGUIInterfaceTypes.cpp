/*
 * Registers the tester GUI's five interfaces with the reflection registry under their full type
 * names, so that modules carrying tool panels can refer to them by type once this has run.
 */
#include "framework/modules/tester_gui_interface/TesterGUIInterfaceTypes.h"

#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/tester_gui_interface/ICustomParameter.h"
#include "framework/modules/tester_gui_interface/IElementFactory.h"
#include "framework/modules/tester_gui_interface/IStartOnTesterGUIServiceInitialize.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"
#include "framework/modules/tester_gui_interface/ITesterGUIService.h"

namespace Lumora {

void RegisterTesterGUIInterfaceTypes(Utility::ReflectionUtility& types) {
    using namespace TesterGUI;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.TesterGUI.Interface";
    // The name comes from the interface's own constant, so registration and lookups by TypeName
    // cannot drift apart.
    RegisterType<ITesterGUIService>(types, ITesterGUIService::TypeName, module).Interface().Base<ICoreService>();
    RegisterType<ITesterGUIFoldout>(types, ITesterGUIFoldout::TypeName, module).Interface();
    // This interface declares no TypeName, so its registered name is spelled out here.
    RegisterType<IStartOnTesterGUIServiceInitialize>(types, "Lumora.TesterGUI.IStartOnTesterGUIServiceInitialize", module)
        .Interface();
    RegisterType<IElementFactory>(types, "Lumora.TesterGUI.IElementFactory", module).Interface();
    RegisterType<ICustomParameter>(types, "Lumora.TesterGUI.ICustomParameter", module).Interface();
}

}  // namespace Lumora
