/*
 * Closes the module's generic classes over one ad format and registers the results. Close needs
 * the format's result interface and the open definitions to be registered beforehand;
 * RegisterAdvertisementsTypes sees to the definitions and calls Close for the built-in formats.
 * RegisterFormat does both steps for a further format, interface first.
 */
#pragma once
#include <string>

#include "framework/modules/advertisements/controllers/AdUnitController.h"
#include "framework/modules/advertisements/selectors/CrossPromoFirstSelector.h"
#include "framework/modules/advertisements/selectors/CrossPromoLastSelector.h"
#include "framework/modules/advertisements/selectors/FirstReadySelector.h"
#include "framework/modules/advertisements/tester_gui_foldouts/AdvertisementsFoldout.h"
#include "framework/modules/advertisements/tester_gui_foldouts/TesterGUIAdUnitTester.h"
#include "framework/modules/advertisements_interface/AdvertisementsInterfaceTypes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

// Call this before RegisterFormat, since Close relies on the definitions entered here.
void RegisterAdvertisementsTypes(Utility::ReflectionUtility& types);

namespace Advertisements {

// The ad module's generic classes closed over one format.
class AdFormatTypes {
public:
    // These names are used both to enter the definitions and to look them up in Close, so the two
    // sides have to share one constant.
    static constexpr const char* FirstReadySelectorDefinition = "Lumora.Advertisements.Selectors.FirstReadySelector`1";
    static constexpr const char* CrossPromoFirstSelectorDefinition =
        "Lumora.Advertisements.Selectors.CrossPromoFirstSelector`1";
    static constexpr const char* CrossPromoLastSelectorDefinition = "Lumora.Advertisements.Selectors.CrossPromoLastSelector`1";

    // Registers under the closed types what the service later looks up by closed name: the
    // controller base for CreateController and the selectors for GetSelector.
    template <class T>
    static void Close(Utility::ReflectionUtility& types) {
        const Utility::TypeInfo* format = types.TypeOf<T>();
        if (format == nullptr) throw std::invalid_argument("The format's result interface is not registered");
        // Only the abstract base is entered here. The concrete controller of a format needs a
        // registration of its own, with AdUnitController<T> as its base, as in
        // RegisterAdvertisementsTypes.
        Utility::RegisterGenericType<AdUnitController<T>>(
            types, AdFormatInterfaceTypes::Definition(types, AdvertisementsService::AdUnitControllerDefinition), {format})
            .Abstract()
            .template Base<IAdUnitControllerBase>();
        // The ISelector<T> base is the type under which GetSelector asks for the new instance.
        Utility::RegisterGenericType<Selectors::FirstReadySelector<T>>(
            types, AdFormatInterfaceTypes::Definition(types, FirstReadySelectorDefinition), {format})
            .template Base<ISelector<T>>();
        Utility::RegisterGenericType<Selectors::CrossPromoFirstSelector<T>>(
            types, AdFormatInterfaceTypes::Definition(types, CrossPromoFirstSelectorDefinition), {format})
            .template Base<ISelector<T>>();
        Utility::RegisterGenericType<Selectors::CrossPromoLastSelector<T>>(
            types, AdFormatInterfaceTypes::Definition(types, CrossPromoLastSelectorDefinition), {format})
            .template Base<ISelector<T>>();
        Utility::RegisterGenericType<TesterGUI::TesterGUIAdUnitTester<T>>(
            types, AdFormatInterfaceTypes::Definition(types, TesterGUI::AdvertisementsFoldout::TesterDefinition), {format})
            .template Base<::Lumora::TesterGUI::Advertisements::IVisualElement>();
    }

    // A format of a later module: its result interface, the contracts and the classes closed over it.
    template <class T>
    static void RegisterFormat(Utility::ReflectionUtility& types, std::string fullName, std::string moduleName,
                               std::string unitName) {
        // Has to come first: Close throws while the result interface of T is unknown to the
        // registry.
        AdFormatInterfaceTypes::RegisterFormat<T>(types, std::move(fullName), std::move(moduleName), std::move(unitName));
        Close<T>(types);
    }
};

}  // namespace Advertisements
}  // namespace Lumora
