#include "framework/garnisher/cross_promotion_waterfall_source/MoreGamesWaterfallSource.h"

#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo::WaterfallSource {

void MoreGamesWaterfallSource::QueryServiceForMoreGames(const std::string& appId, const std::string& idfa,
                                                        const std::string& idfv) {
    ++queries_;
    Log::InfoFormat("[CPWaterfallSource] More Games query for {0} (idfa {1}, idfv {2}) is not sent yet.", appId,
                    TrackingUrlPolicy::MaskIdentifiers(idfa), idfv);
}

}  // namespace Lumora::CrossPromo::WaterfallSource
