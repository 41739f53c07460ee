/*
 * Sorts campaign entries into one queue per placement and answers availability and advance calls
 * from those queues. SetWaterfallsData fills the queues and starts their downloads before it
 * raises the flag that IsAdAvailableForPlacement tests first. Queue pointers are taken under the
 * lock and used after it is released; that holds because no queue is removed from the map while
 * the controller lives.
 */
#include "framework/modules/cross_promotion/controller/AdUnitControllerBase.h"

#include <stdexcept>

#include "framework/modules/cross_promotion/controller/ICrossPromoQueueHost.h"
#include "framework/modules/foundation/Exceptions.h"

namespace Lumora::CrossPromo {

std::string AdUnitControllerBase::DefaultPlacement() const { return host_.DefaultPlacement(SupportedAdUnit()); }

AdQueue* AdUnitControllerBase::Queue(const std::string& placement) const {
    std::lock_guard lock(queuesLock_);
    auto it = queues_.find(placement);
    return it == queues_.end() ? nullptr : it->second.get();
}

std::vector<AdQueue*> AdUnitControllerBase::Queues() const {
    std::vector<AdQueue*> all;
    std::lock_guard lock(queuesLock_);
    for (const auto& [name, queue] : queues_) all.push_back(queue.get());
    return all;
}

AdQueue* AdUnitControllerBase::QueueOrDefault(const std::string& placement) const {
    if (AdQueue* queue = Queue(placement)) return queue;
    return Queue(DefaultPlacement());
}

void AdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    for (const auto& entry : entries) {
        // An entry without a target placement goes into the queue with the empty name.
        const std::string placement = entry.targetPlacement.value_or("");
        AdQueue* queue = nullptr;
        {
            std::lock_guard lock(queuesLock_);
            auto& slot = queues_[placement];
            if (!slot) slot = std::make_unique<AdQueue>(placement, host_);
            queue = slot.get();
        }
        // The same entry again (a repeated query) is not a second ad.
        queue->Append(AdData::FromWaterfallEntry(entry));
    }
    const std::vector<AdQueue*> all = Queues();
    const int inAdvance = host_.AdsDownloadedInAdvance(SupportedAdUnit());
    // Covers queues from earlier calls too. With inAdvance 2 and five ads in each queue, the
    // offline queue asks for all five, any other for two.
    for (AdQueue* queue : all)
        queue->StartDownloadingAssets(queue->PlacementId() == OfflineQueueName ? queue->Size() : inAdvance);
    isAvailable_.store(true);
}

bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) {
    if (!IsAvailable()) return false;
    AdQueue* queue = QueueOrDefault(placement);
    return queue != nullptr && queue->IsNextAdAvailable(RequiresHostContent(), RequiresAssetContent());
}

void AdUnitControllerBase::AdvanceQueue(const std::string& placement) {
    if (placement.empty()) {
        // The return stops the empty name from reaching the queues should Throw come back.
        Exceptions::Throw(std::invalid_argument("placement"));
        return;
    }
    // An unknown placement advances the default queue, which other placements may share; with
    // neither queue nothing happens.
    if (AdQueue* queue = QueueOrDefault(placement)) queue->Advance();
}

}  // namespace Lumora::CrossPromo
