/*
 * Turns the next ready ad of a placement's queue into a new embedded square that plays the ad's
 * local file. Null is returned when the unit is unavailable, no queue is found or no ad is ready.
 */
#include "framework/modules/cross_promotion/embedded_square/EmbeddedSquareController.h"

#include "framework/modules/cross_promotion/embedded_square/EmbeddedSquare.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {

std::shared_ptr<IAd> EmbeddedSquareController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    AdQueue* queue = QueueOrDefault(placement);
    if (queue == nullptr) return nullptr;
    std::shared_ptr<AdData> ad = queue->GetNextReadyQueueElement(false, true);
    if (!ad) return nullptr;
    // The index counts from zero, so index 0 of 3 contents is logged as 1 out of 3.
    Log::InfoFormat("[CP] Created embedded square ad with content at index {0} out of {1}.", ad->ContentIndex() + 1,
                    static_cast<int>(ad->contents.size()));
    return std::make_shared<EmbeddedSquare>(ad->localContentAssetUrl().value_or(std::string()), true,
                                            DisplayedAdInfo::FromAdData(ad, placement, Host()));
}

}  // namespace Lumora::CrossPromo
