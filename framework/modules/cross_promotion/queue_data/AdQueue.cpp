/*
 * Rotates the ads of one placement and requests the files they lack. GetNextReadyQueueElement
 * picks an ad and notes its index in answeredIndex_; Advance, called after the impression, uses
 * that note to decide whether the turn moves on. Ads that were due without their files go to
 * notReadyElements_ and are offered first once ready. The rotation state is guarded by queueLock_,
 * which is recursive because locked methods call one another.
 */
#include "framework/modules/cross_promotion/queue_data/AdQueue.h"

#include <algorithm>
#include <utility>

#include "framework/modules/cross_promotion/controller/ICrossPromoQueueHost.h"
#include "framework/modules/cross_promotion/downloads/AssetsDownloadManager.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {

AdQueue::AdQueue(std::string placementId, ICrossPromoQueueHost& host) : placementId_(std::move(placementId)), host_(host) {}

int AdQueue::Size() const {
    std::lock_guard lock(queueLock_);
    return static_cast<int>(queue_.size());
}

int AdQueue::CurrentAdIndex() const {
    std::lock_guard lock(queueLock_);
    return currentAdIndex_;
}

bool AdQueue::Append(std::shared_ptr<AdData> ad) {
    std::lock_guard lock(queueLock_);
    for (const auto& queued : queue_)
        if (queued->IsSameAdAs(*ad)) return false;
    // Ads are only added at the end and never removed or reordered, so the indices kept in
    // currentAdIndex_, notReadyElements_ and answeredIndex_ keep naming the same ads.
    queue_.push_back(std::move(ad));
    return true;
}

std::shared_ptr<AdData> AdQueue::At(int index) const {
    std::lock_guard lock(queueLock_);
    if (index < 0 || index >= static_cast<int>(queue_.size())) return nullptr;
    return queue_[static_cast<std::size_t>(index)];
}

std::vector<int> AdQueue::WaitingIndices() const {
    std::lock_guard lock(queueLock_);
    return notReadyElements_;
}

bool AdQueue::IsAnyAdReady() const {
    std::lock_guard lock(queueLock_);
    return isAnyAdReady_;
}

bool AdQueue::CanShow(const AdData& ad) const {
    // The conditional yields a temporary whose life the reference extends. A missing identifier
    // reaches the filter as an empty text.
    const std::string& id = ad.internalIdentifier ? *ad.internalIdentifier : std::string();
    return host_.CanShowAd(AdFilterArgs(id, id, ad.name.value_or("")));
}

// Takes no lock itself, like MoveOn; the caller must hold queueLock_.
bool AdQueue::IsWaiting(int index) const {
    return std::find(notReadyElements_.begin(), notReadyElements_.end(), index) != notReadyElements_.end();
}

bool AdQueue::IsAdReadyAtIndex(int index, bool addToNotReady, bool requireHostContent, bool requireAssetContent) {
    std::lock_guard lock(queueLock_);
    const AdData& ad = *queue_[static_cast<std::size_t>(index)];
    const Content* content = ad.CurrentContent();
    const Asset* host = content ? content->HtmlAsset() : nullptr;
    const Asset* video = content ? content->VideoAsset() : nullptr;
    // Returns before the waiting list is touched: an ad whose current creative lacks the required
    // address has no such file to wait for.
    if (requireHostContent && (host == nullptr || host->RemoteUri.empty())) return false;
    if (requireAssetContent && (video == nullptr || video->RemoteUri.empty())) return false;
    const bool ready = ad.ContentAssetReady() && ad.HostAssetReady();
    // The filter asks the package manager: only when its answer matters.
    if (!ready && !addToNotReady) return false;
    if (!CanShow(ad)) return false;
    // No duplicate check here: the one caller that passes addToNotReady first skips indices for
    // which IsWaiting is true.
    if (!ready) notReadyElements_.push_back(index);
    return ready;
}

void AdQueue::MoveOn() {
    ++currentAdIndex_;
    if (currentAdIndex_ >= static_cast<int>(queue_.size())) currentAdIndex_ = 0;
}

std::shared_ptr<AdData> AdQueue::GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent) {
    std::lock_guard lock(queueLock_);
    const int size = static_cast<int>(queue_.size());
    // Once true, the flag is never cleared, so this scan stops after the first success. It only
    // probes, without filling the waiting list; the ad to answer is still chosen by turn below.
    if (!isAnyAdReady_) {
        for (int i = 0; i < size && !isAnyAdReady_; ++i)
            isAnyAdReady_ = IsAdReadyAtIndex(i, false, requireHostContent, requireAssetContent);
        if (!isAnyAdReady_) {
            // Nothing here was ever ready: keep asking for the missing files, or
            // a queue whose first downloads failed (offline at start) stays empty.
            QueueNextAdForDownload();
            return nullptr;
        }
    }
    // Advance leaves the index unwrapped, so it can equal the size. Wrapping only here gives an ad
    // appended in the meantime its turn first.
    if (currentAdIndex_ >= size) currentAdIndex_ = 0;
    for (auto it = notReadyElements_.begin(); it != notReadyElements_.end(); ++it) {
        const int index = *it;
        // Must pass false for addToNotReady: the index is already listed, and a push_back would
        // invalidate the iterator.
        if (!IsAdReadyAtIndex(index, false, requireHostContent, requireAssetContent)) continue;
        notReadyElements_.erase(it);
        Log::InfoFormat("[CP] Next ad is ready at {0} of {1}", index + 1, size);
        answeredIndex_ = index;
        return queue_[static_cast<std::size_t>(index)];
    }
    // One round at most. With 3 ads, the turn at 1 and ad 1 permitted but lacking files, ad 1
    // joins the waiting list, the turn goes to 2 and a download is requested. If ad 2 is ready it
    // is answered, and the turn stays at 2 until Advance.
    for (int attempt = 0; attempt < size; ++attempt) {
        if (IsWaiting(currentAdIndex_)) {
            MoveOn();
            continue;
        }
        if (IsAdReadyAtIndex(currentAdIndex_, true, requireHostContent, requireAssetContent)) {
            Log::InfoFormat("[CP] Next ad is ready at {0} of {1}", currentAdIndex_ + 1, size);
            answeredIndex_ = currentAdIndex_;
            return queue_[static_cast<std::size_t>(currentAdIndex_)];
        }
        MoveOn();
        QueueNextAdForDownload();
    }
    return nullptr;
}

void AdQueue::Advance() {
    std::lock_guard lock(queueLock_);
    const int size = static_cast<int>(queue_.size());
    // A waiting ad answered out of turn: the ad at currentAdIndex has not been shown yet.
    if (answeredIndex_ >= 0 && answeredIndex_ < size && answeredIndex_ != currentAdIndex_) {
        // With ad 0 answered while the turn is at 2, only ad 0 changes its creative and the turn
        // stays at 2.
        queue_[static_cast<std::size_t>(answeredIndex_)]->RotateContent();
    } else {
        if (currentAdIndex_ < size) queue_[static_cast<std::size_t>(currentAdIndex_)]->RotateContent();
        ++currentAdIndex_;
    }
    answeredIndex_ = -1;
    // The rotation may have brought up a creative whose files are not here yet.
    QueueNextAdForDownload();
}

void AdQueue::QueueNextAdForDownload() {
    std::lock_guard lock(queueLock_);
    const int size = static_cast<int>(queue_.size());
    for (int i = 0; i < size; ++i) {
        // The modulo also covers an unwrapped index: with 3 ads and an index of 3 the order is 0,
        // 1, 2. An empty queue never gets here, so there is no division by zero.
        const auto& ad = queue_[static_cast<std::size_t>((i + currentAdIndex_) % size)];
        if (ad->HostAssetReady() && ad->ContentAssetReady()) continue;
        const Content* content = ad->CurrentContent();
        const Asset* video = content ? content->VideoAsset() : nullptr;
        const Asset* host = content ? content->HtmlAsset() : nullptr;
        // A present asset that is not ready has a remote address but no local file, so the
        // RemoteUri used below is not empty.
        const bool videoMissing = video != nullptr && !ad->ContentAssetReady();
        const bool hostMissing = host != nullptr && !ad->HostAssetReady();
        // An ad already waiting for all its missing files is passed over, so
        // that a prefetch of n ads reaches n ads, not the first one n times.
        auto& scheduler = host_.AssetsDownloadManager();
        if ((!videoMissing || scheduler.IsAwaiting(video->RemoteUri, *ad)) &&
            (!hostMissing || scheduler.IsAwaiting(host->RemoteUri, *ad)))
            continue;
        if (!CanShow(*ad)) continue;
        bool queued = false;
        // Both files of one ad are requested in the same call, and the call ends with that ad.
        if (videoMissing) {
            scheduler.QueueAssetDownload(video->RemoteUri, true, ad, DownloadPriority);
            queued = true;
        }
        if (hostMissing) {
            scheduler.QueueAssetDownload(host->RemoteUri, false, ad, DownloadPriority);
            return;
        }
        if (queued) return;
    }
}

void AdQueue::StartDownloadingAssets(int count) {
    Log::InfoFormat("[CP] Starting assets prewarm for placement {0}", placementId_);
    const int size = Size();
    // Each pass goes on to another ad because files just requested count as awaited. The lock is
    // taken anew for each pass.
    for (int i = 0; i < std::min(count, size); ++i) QueueNextAdForDownload();
}

}  // namespace Lumora::CrossPromo
