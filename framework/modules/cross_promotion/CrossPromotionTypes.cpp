/*
 * Fills the reflection registry with the module's concrete classes, each under a full dotted name,
 * and records the base links through which an implementation can be found from an interface or a
 * base class. The filter, tracking, click and impression classes are tied to interfaces, and the
 * ad unit configurations to a shared base. The config node and the service also carry attributes:
 * the node its config key, the service the asset service it requires and three services to be
 * initialized before it. The names are plain strings, so renaming a C++ class does not change
 * them, and a mistyped one still compiles.
 */
#include "framework/modules/cross_promotion/CrossPromotionTypes.h"

#include <string>

#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/android/AdFilterAndroid.h"
#include "framework/modules/cross_promotion/android/ClickTargetAndroid.h"
#include "framework/modules/cross_promotion/config/CrossPromoConfigNode.h"
#include "framework/modules/cross_promotion/android/TrackingEventsAndroid.h"
#include "framework/modules/cross_promotion/tracking/DefaultImpressionTarget.h"
#include "framework/modules/cross_promotion/tracking/TrackingEvents.h"
#include "framework/modules/foundation/ServiceAttributes.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterCrossPromotionTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    // The same module name goes with every registration below, so the types stay grouped under one
    // owner.
    constexpr const char* module = "Lumora.CrossPromo";
    RegisterType<CrossPromo::Android::AdFilterAndroid>(types, "Lumora.CrossPromo.Android.AdFilterAndroid", module)
        .Base<CrossPromo::IAdFilter>();
    // Displayed ads take the first subclass found.
    RegisterType<CrossPromo::TrackingEvents>(types, "Lumora.CrossPromo.TrackingEvents", module)
        .Base<CrossPromo::ITrackingEvents>();
    // The base given here is TrackingEvents, so the interface is reached in two steps:
    // TrackingEventsAndroid to TrackingEvents to ITrackingEvents. The registration of
    // TrackingEvents above supplies the second step.
    RegisterType<CrossPromo::Android::TrackingEventsAndroid>(types, "Lumora.CrossPromo.Android.TrackingEventsAndroid",
                                                             module)
        .Base<CrossPromo::TrackingEvents>();
    RegisterType<CrossPromo::Android::ClickTargetAndroid>(types, "Lumora.CrossPromo.Android.ClickTargetAndroid", module)
        .Base<CrossPromo::IClickTarget>();
    RegisterType<CrossPromo::DefaultImpressionTarget>(types, "Lumora.CrossPromo.DefaultImpressionTarget", module)
        .Base<CrossPromo::IImpressionTarget>();

    // Registered without a base of its own; the six configurations that follow name it as theirs.
    RegisterType<CrossPromo::AdUnitConfiguration>(types, "Lumora.CrossPromo.AdUnitConfiguration", module);
    RegisterType<CrossPromo::EmbeddedSquareAdUnitConfiguration>(types, "Lumora.CrossPromo.EmbeddedSquareAdUnitConfiguration",
                                                                module)
        .Base<CrossPromo::AdUnitConfiguration>();
    RegisterType<CrossPromo::BannerAdUnitConfiguration>(types, "Lumora.CrossPromo.BannerAdUnitConfiguration", module)
        .Base<CrossPromo::AdUnitConfiguration>();
    RegisterType<CrossPromo::InterstitialConfiguration>(types, "Lumora.CrossPromo.InterstitialConfiguration", module)
        .Base<CrossPromo::AdUnitConfiguration>();
    RegisterType<CrossPromo::RewardedConfiguration>(types, "Lumora.CrossPromo.RewardedConfiguration", module)
        .Base<CrossPromo::AdUnitConfiguration>();
    RegisterType<CrossPromo::MoreGamesConfiguration>(types, "Lumora.CrossPromo.MoreGamesConfiguration", module)
        .Base<CrossPromo::AdUnitConfiguration>();
    RegisterType<CrossPromo::InteractiveIconsConfiguration>(types, "Lumora.CrossPromo.InteractiveIconsConfiguration",
                                                            module)
        .Base<CrossPromo::AdUnitConfiguration>();
    // The key is read from the class constant, so the registered attribute and the key used in
    // code cannot drift apart. It is copied into a std::string as the attribute's value.
    RegisterType<CrossPromo::CrossPromoConfigNode>(types, "Lumora.CrossPromo.CrossPromoConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(CrossPromo::CrossPromoConfigNode::ConfigKey));
    // Found by its class: it implements no service interface of its own.
    RegisterType<CrossPromo::CrossPromoService>(types, "Lumora.CrossPromo.CrossPromoService", module)
        .Base<ICoreService>()
        .Attribute(std::string(RequiredServicesAttribute::Name), "Lumora.Assets.IAssetsService")
        .Attribute(std::string(InitializeAfterServicesAttribute::Name),
                   ServiceAttributes::List({"Lumora.Privacy.IConsentService", "Lumora.AdvertisingId.IAdvertisingIdService",
                                            "Lumora.Metadata.IApplicationMetadataService"}));
}

}  // namespace Lumora
