/*
 * Registers the facade's two tester panels with the reflection registry, each under its full type
 * name and with the foldout interface as its base, which is what ties them to a look-up by that
 * interface.
 */
#include "framework/garnisher/orvex_facade/OrvexFacadeTypes.h"

#include "framework/garnisher/orvex_facade/FirebaseFoldout.h"
#include "framework/garnisher/orvex_facade/OrvexAdsTesterGUI.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterOrvexFacadeTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Orvex";
    // Tool panels of the tester GUI.
    RegisterType<TesterGUI::Orvex::OrvexAdsTesterGUI>(types, "Lumora.TesterGUI.Orvex.OrvexAdsTesterGUI", module)
        .Base<TesterGUI::ITesterGUIFoldout>();
    RegisterType<TesterGUI::Orvex::FirebaseFoldout>(types, "Lumora.TesterGUI.Orvex.FirebaseFoldout", module)
        .Base<TesterGUI::ITesterGUIFoldout>();
}

}  // namespace Lumora
