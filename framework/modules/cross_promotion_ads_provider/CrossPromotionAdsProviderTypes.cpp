#include "framework/modules/cross_promotion_ads_provider/CrossPromotionAdsProviderTypes.h"

#include "framework/modules/cross_promotion_ads_provider/tester_gui_foldouts/CrossPromoTesterGUIFoldout.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterCrossPromotionAdsProviderTypes(Utility::ReflectionUtility& types) {
    constexpr const char* module = "Lumora.Advertisements.CrossPromoProvider";
    Utility::RegisterType<Advertisements::CrossPromoProvider::CrossPromoTesterGUIFoldout>(
        types, "Lumora.Advertisements.CrossPromoProvider.CrossPromoTesterGUIFoldout", module)
        .Base<::Lumora::TesterGUI::ITesterGUIFoldout>();
}

}  // namespace Lumora
