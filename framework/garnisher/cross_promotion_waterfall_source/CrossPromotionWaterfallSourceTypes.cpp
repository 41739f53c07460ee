/*
 * Registers the campaign source's server records, its config node and the source class with the
 * reflection registry, each under a full dotted name and one common module name. The registry
 * passed in is the only state touched: a RegisterType call adds a type, and the chained Base and
 * Attribute calls add its base types and config key. A new record needs its own call here to be
 * registered by this function.
 */
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromotionWaterfallSourceTypes.h"

#include <string>

#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSource.h"
#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSourceConfigNode.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallQuery.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/CrossPromoWaterfallResponse.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/EventPayload.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/SignRequest.h"
#include "framework/garnisher/cross_promotion_waterfall_source/model/SignResponse.h"
#include "framework/modules/foundation/TypeRegistration.h"

namespace Lumora {

void RegisterCrossPromotionWaterfallSourceTypes(Utility::ReflectionUtility& types) {
    using namespace CrossPromo::WaterfallSource;
    using Utility::RegisterType;
    // The full names below repeat this text as their prefix. They are plain strings, not derived
    // from the C++ types, so a renamed type or namespace has to be followed here by hand.
    constexpr const char* module = "Lumora.CrossPromo.WaterfallSource";
    RegisterType<CrossPromoScreenResolution>(types, "Lumora.CrossPromo.WaterfallSource.CrossPromoScreenResolution", module);
    RegisterType<CrossPromoWaterfallQuery>(types, "Lumora.CrossPromo.WaterfallSource.CrossPromoWaterfallQuery", module);
    RegisterType<QueueAsset>(types, "Lumora.CrossPromo.WaterfallSource.QueueAsset", module);
    RegisterType<QueueItem>(types, "Lumora.CrossPromo.WaterfallSource.QueueItem", module);
    RegisterType<CrossPromoQueue>(types, "Lumora.CrossPromo.WaterfallSource.CrossPromoQueue", module);
    RegisterType<CrossPromoWaterfallResponse>(types, "Lumora.CrossPromo.WaterfallSource.CrossPromoWaterfallResponse", module);
    RegisterType<SignRequest>(types, "Lumora.CrossPromo.WaterfallSource.SignRequest", module);
    // Links the record to the interface whose getters it implements over its own fields.
    RegisterType<SignResponse>(types, "Lumora.CrossPromo.WaterfallSource.SignResponse", module)
        .Base<CrossPromo::IAdSignature>();
    RegisterType<PayloadBase>(types, "Lumora.CrossPromo.WaterfallSource.PayloadBase", module);
    RegisterType<EventPayload>(types, "Lumora.CrossPromo.WaterfallSource.EventPayload", module).Base<PayloadBase>();
    // The attribute copies the same ConfigKey constant that MoreGamesWaterfallSource passes to
    // GetConfigNode, so both follow one definition.
    RegisterType<CrossPromoWaterfallSourceConfigNode>(
        types, "Lumora.CrossPromo.WaterfallSource.CrossPromoWaterfallSourceConfigNode", module)
        .Base<Config::ConfigNode>()
        .Attribute("ConfigKey", std::string(CrossPromoWaterfallSourceConfigNode::ConfigKey));
    // The service's default source, named in node "CrossPromo".
    RegisterType<CrossPromoWaterfallSource>(types, "Lumora.CrossPromo.WaterfallSource.CrossPromoWaterfallSource", module)
        .Base<CrossPromo::IWaterfallsSource>()
        .Base<CrossPromo::IMoreGamesWaterfallSource>();
}

}  // namespace Lumora
