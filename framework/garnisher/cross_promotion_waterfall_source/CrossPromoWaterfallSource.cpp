#include "framework/garnisher/cross_promotion_waterfall_source/CrossPromoWaterfallSource.h"

#include "framework/modules/cross_promotion_interface/IAdSignature.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo::WaterfallSource {

void CrossPromoWaterfallSource::Initialize(AdControllerLookup getAdController) {
    getAdController_ = std::move(getAdController);
}

void CrossPromoWaterfallSource::PrepareQueueByName(const std::string& queueName, bool cache) {
    requestedQueues_.push_back({queueName, cache});
    Log::InfoFormat("{0} Queue {1} requested (cache {2}); the campaign server is not queried yet.", LogPrefix, queueName,
                    cache ? "on" : "off");
}

void CrossPromoWaterfallSource::Deinitialize() {
    getAdController_ = nullptr;
    moreGamesController_ = nullptr;
}

Engine::Task<std::shared_ptr<IAdSignature>> CrossPromoWaterfallSource::GetSkAdNetworkSignatureAsync(std::string, AdUnit,
                                                                                                   std::uint16_t) {
    co_return nullptr;
}

}  // namespace Lumora::CrossPromo::WaterfallSource
