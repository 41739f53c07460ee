#include "framework/modules/cross_promotion/CrossPromotionTypes.h"

#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterCrossPromotionTypes(Utility::ReflectionUtility& types) {
    (void)types;
}

}  // namespace Lumora
