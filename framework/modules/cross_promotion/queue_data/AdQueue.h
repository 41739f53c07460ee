#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion/queue_data/AdData.h"

namespace Lumora::CrossPromo {

class ICrossPromoQueueHost;

// The rotation of one placement: which ad is offered next, which ads wait for
// their files, and which creatives to fetch ahead. Entered from the main
// thread and the web-view thread; lock order: this queue, then the scheduler.
class AdQueue {
public:
    static constexpr float DownloadPriority = 2.0f;

    AdQueue(std::string placementId, ICrossPromoQueueHost& host);

    const std::string& PlacementId() const { return placementId_; }
    int Size() const;
    int CurrentAdIndex() const;
    // False (and nothing appended) when the same ad is queued already.
    bool Append(std::shared_ptr<AdData> ad);
    std::shared_ptr<AdData> At(int index) const;
    // Indices of ads that were due while their files were missing, oldest first.
    std::vector<int> WaitingIndices() const;
    bool IsAnyAdReady() const;

    void StartDownloadingAssets(int count);
    // Schedules the missing files of the first ad, from the current one on, that lacks some.
    void QueueNextAdForDownload();
    // After an impression of the ad answered last.
    void Advance();
    std::shared_ptr<AdData> GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent);
    bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) {
        return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
    }

private:
    bool IsAdReadyAtIndex(int index, bool addToNotReady, bool requireHostContent, bool requireAssetContent);
    bool CanShow(const AdData& ad) const;
    bool IsWaiting(int index) const;
    void MoveOn();

    std::string placementId_;
    ICrossPromoQueueHost& host_;
    std::vector<std::shared_ptr<AdData>> queue_;
    int currentAdIndex_ = 0;
    std::vector<int> notReadyElements_;
    mutable std::recursive_mutex queueLock_;
    bool isAnyAdReady_ = false;
    // The index answered last, until an impression consumes it; -1 for none.
    int answeredIndex_ = -1;
};

}  // namespace Lumora::CrossPromo
