#include "framework/modules/cross_promotion/CrossPromotionTypes.h"

#include "framework/modules/cross_promotion/android/AdFilterAndroid.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterCrossPromotionTypes(Utility::ReflectionUtility& types) {
    using Utility::RegisterType;
    constexpr const char* module = "Lumora.CrossPromo";
    RegisterType<CrossPromo::Android::AdFilterAndroid>(types, "Lumora.CrossPromo.Android.AdFilterAndroid", module)
        .Base<CrossPromo::IAdFilter>();
}

}  // namespace Lumora
