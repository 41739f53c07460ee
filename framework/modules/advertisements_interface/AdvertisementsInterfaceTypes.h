/*
 * Declares the module's registration and holds the helpers that close the generic provider and
 * selector contracts over one format's result interface. RegisterFormat does the whole job for a
 * format, while Close expects the interface to be registered already. A missing prerequisite is
 * reported by throwing std::invalid_argument.
 */
#pragma once
#include <stdexcept>
#include <string>

#include "framework/modules/advertisements_interface/IAdResult.h"
#include "framework/modules/advertisements_interface/IAdUnitProvider.h"
#include "framework/modules/advertisements_interface/ISelector.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

// Also adds the generic definitions, so it has to run before RegisterFormat is used for a further
// format on the same registry.
void RegisterAdvertisementsInterfaceTypes(Utility::ReflectionUtility& types);

namespace Advertisements {

// The ad layer's generic contracts closed over one format.
class AdFormatInterfaceTypes {
public:
    // The part after the backtick is the number of type arguments. Registration and look-up share
    // the constant, so the two cannot drift apart.
    static constexpr const char* ProviderDefinition = "Lumora.Advertisements.IAdUnitProvider`1";
    static constexpr const char* SelectorDefinition = "Lumora.Advertisements.ISelector`1";

    template <class T>
    static void Close(Utility::ReflectionUtility& types) {
        const Utility::TypeInfo* format = types.TypeOf<T>();
        // Checked before anything is added. A missing selector definition, by contrast, shows up
        // only after the provider contract is already in.
        if (format == nullptr) throw std::invalid_argument("The format's result interface is not registered");
        Utility::RegisterGenericType<IAdUnitProvider<T>>(types, Definition(types, ProviderDefinition), {format})
            .Interface()
            .template Base<IAdState>();
        Utility::RegisterGenericType<ISelector<T>>(types, Definition(types, SelectorDefinition), {format})
            .Interface()
            .template Base<ISelectorMarker>();
    }

    // Registers the result interface T of a format (with its unit name) and closes the contracts over it.
    template <class T>
    static void RegisterFormat(Utility::ReflectionUtility& types, std::string fullName, std::string moduleName,
                               std::string unitName) {
        // Has to come before Close, which looks T up in the registry.
        Utility::RegisterType<T>(types, std::move(fullName), std::move(moduleName))
            .Interface()
            .template Base<IAdResult>()
            .Attribute("AdUnitNameAttribute", std::move(unitName));
        Close<T>(types);
    }

    // Throws instead of returning null, so callers can use the reference without a check.
    static const Utility::TypeInfo& Definition(const Utility::ReflectionUtility& types, const char* name) {
        const Utility::TypeInfo* definition = types.GetType(name);
        if (definition == nullptr) throw std::invalid_argument(std::string("Not registered: ") + name);
        return *definition;
    }
};

}  // namespace Advertisements
}  // namespace Lumora
