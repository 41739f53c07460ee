/*
 * Registers the waterfall selector and its configuration classes with the reflection registry, so
 * that configuration can name them as text. The open definition goes in first, then one closed
 * selector for each of three formats, each tied to the ISelector interface of its format.
 */
#include "framework/garnisher/orvex_selector/OrvexSelectorTypes.h"

#include <string>

#include "framework/garnisher/orvex_selector/OrvexSelector.h"
#include "framework/modules/advertisements_interface/AdvertisementsInterfaceTypes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

namespace {

constexpr const char* OrvexSelectorDefinition = "Lumora.Advertisements.Selectors.OrvexSelector`1";

template <class T>
void CloseOrvexSelector(Utility::ReflectionUtility& types) {
    // The format's result interface must already be registered, otherwise the closing stops with
    // an exception instead of recording a null type argument.
    const Utility::TypeInfo* format = types.TypeOf<T>();
    if (format == nullptr) throw std::invalid_argument("The format's result interface is not registered");
    Utility::RegisterGenericType<Advertisements::Selectors::OrvexSelector<T>>(
        types, Advertisements::AdFormatInterfaceTypes::Definition(types, OrvexSelectorDefinition), {format})
        .template Base<Advertisements::ISelector<T>>();
}

}  // namespace

void RegisterOrvexSelectorTypes(Utility::ReflectionUtility& types) {
    using namespace Advertisements::Selectors;
    constexpr const char* module = "Lumora.Advertisements.Selectors.Orvex";
    Utility::RegisterType<OrvexSelectorAdUnitConfig>(types, "Lumora.Advertisements.Selectors.OrvexSelectorAdUnitConfig",
                                                     module);
    Utility::RegisterType<OrvexSelectorConfigNode>(types, "Lumora.Advertisements.Selectors.OrvexSelectorConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(OrvexSelectorConfigNode::ConfigKey));
    // The closings below refer to this definition by the same name, so it comes first.
    // AdvertisementsConfigNode::FindSelectorType accepts a definition only if one of its closed
    // types is a selector, so the definition alone would not be found.
    types.RegisterGenericDefinition(OrvexSelectorDefinition, module, Utility::TypeKind::Class);
    CloseOrvexSelector<Advertisements::IBannerAdResult>(types);
    CloseOrvexSelector<Advertisements::IInterstitialAdResult>(types);
    CloseOrvexSelector<Advertisements::IRewardedAdResult>(types);
}

}  // namespace Lumora
