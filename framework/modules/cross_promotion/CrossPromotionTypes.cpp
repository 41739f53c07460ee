#include "framework/modules/cross_promotion/CrossPromotionTypes.h"

#include "framework/modules/cross_promotion/android/AdFilterAndroid.h"
#include "framework/modules/cross_promotion/android/TrackingEventsAndroid.h"
#include "framework/modules/cross_promotion/tracking/DefaultImpressionTarget.h"
#include "framework/modules/cross_promotion/tracking/TrackingEvents.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterCrossPromotionTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.CrossPromo";
    RegisterType<CrossPromo::Android::AdFilterAndroid>(types, "Lumora.CrossPromo.Android.AdFilterAndroid", module)
        .Base<CrossPromo::IAdFilter>();
    // Displayed ads take the first subclass found.
    RegisterType<CrossPromo::TrackingEvents>(types, "Lumora.CrossPromo.TrackingEvents", module)
        .Base<CrossPromo::ITrackingEvents>();
    RegisterType<CrossPromo::Android::TrackingEventsAndroid>(types, "Lumora.CrossPromo.Android.TrackingEventsAndroid",
                                                             module)
        .Base<CrossPromo::TrackingEvents>();
    RegisterType<CrossPromo::DefaultImpressionTarget>(types, "Lumora.CrossPromo.DefaultImpressionTarget", module)
        .Base<CrossPromo::IImpressionTarget>();
}

}  // namespace Lumora
