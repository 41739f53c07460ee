/*
 * Fills the type registry with the ad module's contracts: results, controllers, events and
 * services, then the generic provider and selector contracts for each of the three formats. Each
 * registration ties a C++ type to a dotted name and a module, and the chained calls add its kind,
 * bases and attributes. The result interfaces and the generic definitions have to be in place
 * before the contracts are closed over them at the end.
 */
#include "framework/modules/advertisements_interface/AdvertisementsInterfaceTypes.h"

#include "framework/modules/advertisements_interface/AdImpressionInfo.h"
#include "framework/modules/advertisements_interface/FullscreenAdHiddenEvent.h"
#include "framework/modules/advertisements_interface/FullscreenAdShownEvent.h"
#include "framework/modules/advertisements_interface/BannerAdResult.h"
#include "framework/modules/advertisements_interface/IAdEvent.h"
#include "framework/modules/advertisements_interface/IAdState.h"
#include "framework/modules/advertisements_interface/IAdUnitControllerBase.h"
#include "framework/modules/advertisements_interface/IAdvertisementsService.h"
#include "framework/modules/advertisements_interface/IBannerController.h"
#include "framework/modules/advertisements_interface/IInterstitialController.h"
#include "framework/modules/advertisements_interface/IRewardedController.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"
#include "framework/modules/advertisements_interface/IDestroyableAdProvider.h"
#include "framework/modules/advertisements_interface/IDummyProvider.h"
#include "framework/modules/advertisements_interface/IHideableAdProvider.h"
#include "framework/modules/advertisements_interface/IPlacementCap.h"
#include "framework/modules/advertisements_interface/ISelectorMarker.h"
#include "framework/modules/advertisements_interface/IUserJourneyService.h"
#include "framework/modules/advertisements_interface/InterstitialAdResult.h"
#include "framework/modules/advertisements_interface/RewardedAdResult.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeInfo.h"

namespace Lumora {

// The names are plain strings, not derived from the C++ types. Renaming or moving a class
// therefore leaves its registered name, and the names AdTypeNames prints from it, unchanged until
// the string here is edited too.
void RegisterAdvertisementsInterfaceTypes(Utility::ReflectionUtility& types) {
    using namespace Advertisements;
    using Utility::RegisterType;
    using Utility::TypeKind;
    constexpr const char* module = "Lumora.AdvertisementsInterface";
    // These two roots come first because later registrations name them as bases.
    RegisterType<IAdState>(types, "Lumora.Advertisements.IAdState", module).Interface();
    RegisterType<IAdResult>(types, "Lumora.Advertisements.IAdResult", module).Interface();
    // The formats, in this order.
    RegisterType<IBannerAdResult>(types, "Lumora.Advertisements.IBannerAdResult", module)
        .Interface()
        .Base<IAdResult>()
        .Attribute("AdUnitNameAttribute", "Banner");
    // The attribute ties the result interface to its format's unit name, here "Interstitial".
    RegisterType<IInterstitialAdResult>(types, "Lumora.Advertisements.IInterstitialAdResult", module)
        .Interface()
        .Base<IAdResult>()
        .Attribute("AdUnitNameAttribute", "Interstitial");
    RegisterType<IRewardedAdResult>(types, "Lumora.Advertisements.IRewardedAdResult", module)
        .Interface()
        .Base<IAdResult>()
        .Attribute("AdUnitNameAttribute", "Rewarded");
    // The concrete classes are not marked as interfaces. C++ cannot list a class's bases at run
    // time, so they are spelt out here and have to be kept in step with the class declarations.
    RegisterType<AdResultBase>(types, "Lumora.Advertisements.AdResultBase", module).Base<IAdResult>();
    // Two bases, as in the C++ class: the shared fields come from AdResultBase and the format from
    // IBannerAdResult. The next two result classes follow the same pattern.
    RegisterType<BannerAdResult>(types, "Lumora.Advertisements.BannerAdResult", module)
        .Base<AdResultBase>()
        .Base<IBannerAdResult>();
    RegisterType<InterstitialAdResult>(types, "Lumora.Advertisements.InterstitialAdResult", module)
        .Base<AdResultBase>()
        .Base<IInterstitialAdResult>();
    RegisterType<RewardedAdResult>(types, "Lumora.Advertisements.RewardedAdResult", module)
        .Base<AdResultBase>()
        .Base<IRewardedAdResult>();
    // The interface goes in ahead of the class that names it as its base.
    RegisterType<IAdImpressionInfo>(types, "Lumora.Advertisements.IAdImpressionInfo", module).Interface();
    RegisterType<AdImpressionInfo>(types, "Lumora.Advertisements.AdImpressionInfo", module).Base<IAdImpressionInfo>();

    // The interfaces from here to IPlacementCap are registered without a base, so the registry
    // links them to no other ad type.
    RegisterType<ICrossPromoProvider>(types, "Lumora.Advertisements.ICrossPromoProvider", module).Interface();
    RegisterType<IHideableAdProvider>(types, "Lumora.Advertisements.IHideableAdProvider", module).Interface();
    RegisterType<IDestroyableAdProvider>(types, "Lumora.Advertisements.IDestroyableAdProvider", module).Interface();
    RegisterType<IDummyProvider>(types, "Lumora.Advertisements.IDummyProvider", module).Interface();
    RegisterType<IPlacementCap>(types, "Lumora.Advertisements.IPlacementCap", module).Interface();
    // The middle link of the controllers' chain: IAdState, then this, then the three format
    // controllers below. Through it each format controller also counts as an IAdState.
    RegisterType<IAdUnitControllerBase>(types, "Lumora.Advertisements.IAdUnitControllerBase", module)
        .Interface()
        .Base<IAdState>();
    RegisterType<IInterstitialController>(types, "Lumora.Advertisements.IInterstitialController", module)
        .Interface()
        .Base<IAdUnitControllerBase>();
    RegisterType<IRewardedController>(types, "Lumora.Advertisements.IRewardedController", module)
        .Interface()
        .Base<IAdUnitControllerBase>();
    RegisterType<IBannerController>(types, "Lumora.Advertisements.IBannerController", module)
        .Interface()
        .Base<IAdUnitControllerBase>();
    // Needed before the closing step, since every closed ISelector names it as its base.
    RegisterType<ISelectorMarker>(types, "Lumora.Advertisements.ISelectorMarker", module).Interface();
    RegisterType<IAdEvent>(types, "Lumora.Advertisements.IAdEvent", module).Interface();
    // Both fullscreen events derive from IAdEvent, which is registered just above them.
    RegisterType<Events::FullscreenAdShownEvent>(types, "Lumora.Advertisements.Events.FullscreenAdShownEvent", module)
        .Base<IAdEvent>();
    RegisterType<Events::FullscreenAdHiddenEvent>(types, "Lumora.Advertisements.Events.FullscreenAdHiddenEvent", module)
        .Base<IAdEvent>();
    // This service carries the identifying attribute, which is given by name only, without a
    // value. The user journey service below does not carry it.
    RegisterType<IAdvertisementsService>(types, "Lumora.Advertisements.IAdvertisementsService", module)
        .Interface()
        .Base<ICoreService>()
        .Attribute(std::string(ServiceIdentifyingTypeAttribute::Name));
    RegisterType<UserJourney::IUserJourneyService>(types, "Lumora.Advertisements.UserJourney.IUserJourneyService", module)
        .Interface()
        .Base<ICoreService>();

    // Both open definitions have to be registered before the first Close, which looks them up by
    // these same constants and throws when one is missing.
    types.RegisterGenericDefinition(AdFormatInterfaceTypes::ProviderDefinition, module, TypeKind::Interface);
    types.RegisterGenericDefinition(AdFormatInterfaceTypes::SelectorDefinition, module, TypeKind::Interface);
    // Each call adds two closed types, the provider and the selector contract of that format, so
    // the three calls add six.
    AdFormatInterfaceTypes::Close<IBannerAdResult>(types);
    AdFormatInterfaceTypes::Close<IInterstitialAdResult>(types);
    AdFormatInterfaceTypes::Close<IRewardedAdResult>(types);
}

}  // namespace Lumora
