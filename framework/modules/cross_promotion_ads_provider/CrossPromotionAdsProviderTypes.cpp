/*
 * Records the module's classes in the reflection registry, each under a full text name, a module
 * name and the bases it is listed with. The More Games format, its result and controller and the
 * tester panel go in on every call; the four providers follow only when the caller asks for them.
 * Provider entries pass through one template that adds the bases they share, and further ones are
 * chained on through the builder it returns.
 */
#include "framework/modules/cross_promotion_ads_provider/CrossPromotionAdsProviderTypes.h"

#include <string>

#include "framework/modules/advertisements/AdvertisementsTypes.h"
#include "framework/modules/advertisements_interface/IDestroyableAdProvider.h"
#include "framework/modules/advertisements_interface/IHideableAdProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoBannerProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoInterstitialProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoMoreGamesProvider.h"
#include "framework/modules/cross_promotion_ads_provider/CrossPromoRewardedProvider.h"
#include "framework/modules/cross_promotion_ads_provider/more_games/MoreGamesController.h"
#include "framework/modules/cross_promotion_ads_provider/tester_gui_foldouts/CrossPromoTesterGUIFoldout.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

namespace {

// P is the provider class and T the result interface of its format. The name passed in is the bare
// class name: CrossPromoBannerProvider is stored as
// Lumora.Advertisements.CrossPromoProvider.CrossPromoBannerProvider.
template <class P, class T>
Utility::TypeBuilder<P> RegisterCrossPromoProviderType(Utility::ReflectionUtility& types, const std::string& name,
                                                       const char* module) {
    auto builder = Utility::RegisterType<P>(types, "Lumora.Advertisements.CrossPromoProvider." + name, module);
    // The template keyword is required because the builder's type depends on P; without it the
    // angle bracket would be parsed as less-than.
    builder.template Base<Advertisements::StateEventBase>()
        .template Base<Advertisements::IAdUnitProvider<T>>()
        .template Base<Advertisements::ICrossPromoProvider>();
    return builder;
}

}  // namespace

void RegisterCrossPromotionAdsProviderTypes(Utility::ReflectionUtility& types, bool providers) {
    using namespace Advertisements::CrossPromoProvider;
    using CrossPromo::AdvertisementsProvider::ICrossPromoMoreGamesController;
    using CrossPromo::AdvertisementsProvider::IMoreGamesAdResult;
    using CrossPromo::AdvertisementsProvider::MoreGamesResult;
    constexpr const char* module = "Lumora.Advertisements.CrossPromoProvider";
    constexpr const char* moreGamesModule = "Lumora.CrossPromo.AdvertisementsProvider";

    // The fourth format, after the ad layer's three.
    Advertisements::AdFormatTypes::RegisterFormat<IMoreGamesAdResult>(
        types, "Lumora.CrossPromo.AdvertisementsProvider.IMoreGamesAdResult", moreGamesModule, "CrossPromoMoreGames");
    Utility::RegisterType<MoreGamesResult>(types, "Lumora.CrossPromo.AdvertisementsProvider.MoreGamesResult",
                                           moreGamesModule)
        .Base<Advertisements::AdResultBase>()
        .Base<IMoreGamesAdResult>();
    Utility::RegisterType<ICrossPromoMoreGamesController>(
        types, "Lumora.CrossPromo.AdvertisementsProvider.ICrossPromoMoreGamesController", moreGamesModule)
        .Interface()
        .Base<Advertisements::IAdUnitControllerBase>();
    // The event handler interfaces that the class also implements are not listed as bases here.
    Utility::RegisterType<CrossPromo::AdvertisementsProvider::MoreGames::MoreGamesController>(
        types, "Lumora.CrossPromo.AdvertisementsProvider.MoreGames.MoreGamesController", moreGamesModule)
        .Base<Advertisements::AdUnitController<IMoreGamesAdResult>>()
        .Base<ICrossPromoMoreGamesController>();

    Utility::RegisterType<Advertisements::CrossPromoProvider::CrossPromoTesterGUIFoldout>(
        types, "Lumora.Advertisements.CrossPromoProvider.CrossPromoTesterGUIFoldout", module)
        .Base<::Lumora::TesterGUI::ITesterGUIFoldout>();

    // Everything above stays registered when providers is false, so the format and its controller
    // are recorded even without a provider class.
    if (!providers) return;
    // Only the banner adds bases for hiding and destroying; the other three keep just the shared
    // ones.
    RegisterCrossPromoProviderType<CrossPromoBannerProvider, Advertisements::IBannerAdResult>(
        types, "CrossPromoBannerProvider", module)
        .Base<Advertisements::IHideableAdProvider>()
        .Base<Advertisements::IDestroyableAdProvider>();
    RegisterCrossPromoProviderType<CrossPromoInterstitialProvider, Advertisements::IInterstitialAdResult>(
        types, "CrossPromoInterstitialProvider", module);
    RegisterCrossPromoProviderType<CrossPromoRewardedProvider, Advertisements::IRewardedAdResult>(
        types, "CrossPromoRewardedProvider", module);
    // No hideable base is listed for More Games. MoreGamesController tests the live provider with
    // a dynamic cast and does not read these entries.
    RegisterCrossPromoProviderType<CrossPromoMoreGamesProvider, IMoreGamesAdResult>(types, "CrossPromoMoreGamesProvider",
                                                                                    module);
}

}  // namespace Lumora
