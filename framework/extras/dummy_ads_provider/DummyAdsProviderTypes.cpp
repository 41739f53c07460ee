/*
 * Registers the simulated ad providers and their configuration types with the reflection data,
 * under fixed string names. A shared template registers the bases that every simulated provider
 * has, and the main function chains on what a format or a cross-promotion provider adds. The names
 * are literals, so renaming a C++ class leaves its registered name as it was. The base lists are
 * written by hand and have to be kept in step with the class declarations.
 */
#include "framework/extras/dummy_ads_provider/DummyAdsProviderTypes.h"

#include <string>

#include "framework/extras/dummy_ads_provider/DummyCrossPromoBannerProvider.h"
#include "framework/extras/dummy_ads_provider/DummyCrossPromoInterstitialProvider.h"
#include "framework/extras/dummy_ads_provider/DummyCrossPromoRewardedProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationBannerProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationInterstitialProvider.h"
#include "framework/extras/dummy_ads_provider/DummyMediationRewardedProvider.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

namespace {

// P is the provider class and T the result interface of its ad format, which selects the
// IAdUnitProvider instantiation registered as a base.
template <class P, class T>
Utility::TypeBuilder<P> RegisterDummyProviderType(Utility::ReflectionUtility& types, const std::string& name,
                                                   const char* module) {
    auto builder = Utility::RegisterType<P>(types, "Lumora.Advertisements.DummyProvider." + name, module);
    // The builder's type depends on P, so the member templates need the template keyword to parse.
    builder.template Base<Advertisements::StateEventBase>()
        .template Base<Advertisements::IAdUnitProvider<T>>()
        .template Base<Advertisements::IDummyProvider>();
    // Returned so that the caller can chain the bases that only some providers have.
    return builder;
}

}  // namespace

void RegisterDummyAdsProviderTypes(Utility::ReflectionUtility& types) {
    using namespace Advertisements;
    using namespace Advertisements::DummyProvider;
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.Advertisements.DummyProvider";
    // The node also carries its configuration key as an attribute, so the key can be read from the
    // type data without an instance.
    RegisterType<AdvertisementsDummyConfigNode>(types, "Lumora.Advertisements.DummyProvider.AdvertisementsDummyConfigNode",
                                                module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(AdvertisementsDummyConfigNode::ConfigKey));
    RegisterType<DummyAdConfiguration>(types, "Lumora.Advertisements.DummyProvider.DummyAdConfiguration", module);
    // A type of its own with the plain record as its base, so both names resolve to the same set
    // of fields.
    RegisterType<AdvertisementsDummyAdConfiguration>(
        types, "Lumora.Advertisements.DummyProvider.AdvertisementsDummyAdConfiguration", module)
        .Base<DummyAdConfiguration>();
    RegisterType<AdUnitConfigCollection>(types, "Lumora.Advertisements.DummyProvider.AdUnitConfigCollection", module);

    // Banners add the hide and destroy interfaces; the full-screen formats below have neither.
    RegisterDummyProviderType<DummyMediationBannerProvider, IBannerAdResult>(types, "DummyMediationBannerProvider", module)
        .Base<IHideableAdProvider>()
        .Base<IDestroyableAdProvider>();
    // ICrossPromoProvider comes on top of the banner bases. It is the same interface that the
    // provider's Initialize looks for to set isCrossPromo.
    RegisterDummyProviderType<DummyCrossPromoBannerProvider, IBannerAdResult>(types, "DummyCrossPromoBannerProvider",
                                                                              module)
        .Base<IHideableAdProvider>()
        .Base<IDestroyableAdProvider>()
        .Base<ICrossPromoProvider>();
    RegisterDummyProviderType<DummyMediationInterstitialProvider, IInterstitialAdResult>(
        types, "DummyMediationInterstitialProvider", module);
    RegisterDummyProviderType<DummyCrossPromoInterstitialProvider, IInterstitialAdResult>(
        types, "DummyCrossPromoInterstitialProvider", module)
        .Base<ICrossPromoProvider>();
    RegisterDummyProviderType<DummyMediationRewardedProvider, IRewardedAdResult>(types, "DummyMediationRewardedProvider",
                                                                                module);
    RegisterDummyProviderType<DummyCrossPromoRewardedProvider, IRewardedAdResult>(types,
                                                                                 "DummyCrossPromoRewardedProvider", module)
        .Base<ICrossPromoProvider>();
}

}  // namespace Lumora
