/*
 * Records the cross-promotion contracts and the shared data records in the reflection registry,
 * all under one module name. Contracts are marked as interfaces, while the data records go in as
 * plain types with no bases. AdFilterArgs is the one entry linked to a base.
 */
#include "framework/modules/cross_promotion_interface/CrossPromotionInterfaceTypes.h"

#include "framework/modules/cross_promotion_interface/AdFilterArgs.h"
#include "framework/modules/cross_promotion_interface/IAdFilter.h"
#include "framework/modules/cross_promotion_interface/IAdSignature.h"
#include "framework/modules/cross_promotion_interface/click/IClickTarget.h"
#include "framework/modules/cross_promotion_interface/source/IMoreGamesWaterfallSource.h"
#include "framework/modules/cross_promotion_interface/source/IWaterfallsSource.h"
#include "framework/modules/cross_promotion_interface/model/MoreGamesResponse.h"
#include "framework/modules/cross_promotion_interface/tracking/IImpressionTarget.h"
#include "framework/modules/cross_promotion_interface/tracking/ITrackingEvents.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterCrossPromotionInterfaceTypes(Utility::ReflectionUtility& types) {
    using namespace CrossPromo;
    using Utility::RegisterType;
    // The module name is not the prefix of the type names: those start with Lumora.CrossPromo,
    // without the Interface part.
    constexpr const char* module = "Lumora.CrossPromo.Interface";
    // Each name is a literal and not derived from the class, so renaming a C++ type leaves its
    // registered name unchanged until the string is edited too.
    RegisterType<IAdFilterArgs>(types, "Lumora.CrossPromo.IAdFilterArgs", module).Interface();
    // A concrete class, so it is not marked as an interface; the Base call is what ties it to its
    // contract in the registry.
    RegisterType<AdFilterArgs>(types, "Lumora.CrossPromo.AdFilterArgs", module).Base<IAdFilterArgs>();
    // The service takes the first class found that implements it.
    RegisterType<IAdFilter>(types, "Lumora.CrossPromo.IAdFilter", module).Interface();
    RegisterType<IAdSignature>(types, "Lumora.CrossPromo.IAdSignature", module).Interface();
    RegisterType<ITrackingEvents>(types, "Lumora.CrossPromo.ITrackingEvents", module).Interface();
    // The service creates every class found that implements it.
    RegisterType<IImpressionTarget>(types, "Lumora.CrossPromo.IImpressionTarget", module).Interface();
    // The service takes the first class found that implements it.
    RegisterType<IClickTarget>(types, "Lumora.CrossPromo.IClickTarget", module).Interface();
    // The configured campaign source must be one of these.
    RegisterType<IWaterfallsSource>(types, "Lumora.CrossPromo.IWaterfallsSource", module).Interface();
    // No link to IWaterfallsSource is recorded, so the two stand as separate contracts here.
    RegisterType<IMoreGamesWaterfallSource>(types, "Lumora.CrossPromo.IMoreGamesWaterfallSource", module).Interface();
    // The click target records get no Base link to IClickTarget, so nothing here presents them as
    // implementations of it.
    RegisterType<CrossPromoAppStoreClickTarget>(types, "Lumora.CrossPromo.CrossPromoAppStoreClickTarget", module);
    RegisterType<CrossPromoWebTarget>(types, "Lumora.CrossPromo.CrossPromoWebTarget", module);
    RegisterType<CrossPromoAndroidTarget>(types, "Lumora.CrossPromo.CrossPromoAndroidTarget", module);
    RegisterType<CrossPromoClickTarget>(types, "Lumora.CrossPromo.CrossPromoClickTarget", module);
    RegisterType<CrossPromoAnalyticsItem>(types, "Lumora.CrossPromo.CrossPromoAnalyticsItem", module);
    RegisterType<CrossPromoAnalytics>(types, "Lumora.CrossPromo.CrossPromoAnalytics", module);
    RegisterType<MoreGamesResponse>(types, "Lumora.CrossPromo.MoreGamesResponse", module);
}

}  // namespace Lumora
