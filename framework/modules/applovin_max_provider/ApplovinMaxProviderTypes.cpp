/*
 * Describes the mediation module's types to the reflection registry: an enum-like choice, a
 * version record, the configuration node and three ad providers. The providers go through one
 * template helper, which gives them their shared bases and hands back the builder for anything a
 * single provider adds.
 */
#include "framework/modules/applovin_max_provider/ApplovinMaxProviderTypes.h"

#include <string>

#include "framework/modules/applovin_max_provider/AlMaxAdapterVersionInfo.h"
#include "framework/modules/applovin_max_provider/AlMaxBannerProvider.h"
#include "framework/modules/applovin_max_provider/AlMaxInterstitialProvider.h"
#include "framework/modules/applovin_max_provider/AlMaxRewardedProvider.h"
#include "framework/modules/applovin_max_provider/AlmaxConfigNode.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

namespace {

// P is the provider class and T the result type of its ad unit, so each provider is registered
// under the IAdUnitProvider of its own result. The name is appended to the module's namespace
// prefix, so callers pass the bare class name.
template <class P, class T>
Utility::TypeBuilder<P> RegisterAlMaxProviderType(Utility::ReflectionUtility& types, const std::string& name,
                                                   const char* module) {
    auto builder = Utility::RegisterType<P>(types, "Lumora.Advertisements.AppLovinMAX." + name, module);
    // The "template" keyword is needed because the builder's type depends on P.
    builder.template Base<Advertisements::StateEventBase>().template Base<Advertisements::IAdUnitProvider<T>>();
    return builder;
}

}  // namespace

void RegisterApplovinMaxProviderTypes(Utility::ReflectionUtility& types) {
    using namespace Advertisements;
    using namespace Advertisements::AppLovinMAX;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Advertisements.AppLovinMAX";
    RegisterType<AdapterUseChoice>(types, "Lumora.Advertisements.AppLovinMAX.AdapterUseChoice", module);
    RegisterType<AlMaxAdapterVersionInfo>(types, "Lumora.Advertisements.AppLovinMAX.AlMaxAdapterVersionInfo", module);
    // The attribute repeats the node's own key constant, the one the tool panel looks the node up
    // by.
    RegisterType<AlmaxConfigNode>(types, "Lumora.Advertisements.AppLovinMAX.AlmaxConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(AlmaxConfigNode::ConfigKey));
    // Of the three, the banner alone also has the hide and destroy interfaces, chained onto the
    // returned builder.
    RegisterAlMaxProviderType<AlMaxBannerProvider, IBannerAdResult>(types, "AlMaxBannerProvider", module)
        .Base<IHideableAdProvider>()
        .Base<IDestroyableAdProvider>();
    RegisterAlMaxProviderType<AlMaxInterstitialProvider, IInterstitialAdResult>(types, "AlMaxInterstitialProvider", module);
    RegisterAlMaxProviderType<AlMaxRewardedProvider, IRewardedAdResult>(types, "AlMaxRewardedProvider", module);
}

}  // namespace Lumora
