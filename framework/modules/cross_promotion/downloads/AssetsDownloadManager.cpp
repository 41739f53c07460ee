/*
 * Fetches creative files through the assets service, with one request per remote address however
 * many ads want it and a limit on how many run at once. QueueAssetDownload records the ad and
 * queues the address, ProcessNextQueueElement starts downloads on the main thread while slots are
 * free, and the two callbacks update the request and give its slot back. requestLock_ guards the
 * requests, the queue and the counters. Requests stay in the map after they end, so their path or
 * failure time can answer later calls.
 */
#include "framework/modules/cross_promotion/downloads/AssetsDownloadManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "framework/modules/assets/IAssetsService.h"
#include "framework/modules/cross_promotion/networking/NetworkHandler.h"
#include "framework/modules/cross_promotion/queue_data/AdData.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

AssetsDownloadManager::AssetsDownloadManager() = default;
AssetsDownloadManager::~AssetsDownloadManager() = default;

void AssetsDownloadManager::SetAssetsService(std::shared_ptr<Assets::IAssetsService> service) {
    std::lock_guard lock(requestLock_);
    service_ = service;
    // Tells a service that was set and has since gone from one never set: the first yields null,
    // the second falls back to the global service.
    serviceSet_ = service != nullptr;
}

std::shared_ptr<Assets::IAssetsService> AssetsDownloadManager::Service() const {
    // Takes no lock itself; ProcessNextQueueElement calls it with requestLock_ held.
    if (serviceSet_) return service_.lock();
    return Core::GetService<Assets::IAssetsService>();
}

double AssetsDownloadManager::Now() {
    Engine::World* world = Core::World();
    return world ? world->time().realtimeSinceStartup() : 0.0;
}

int AssetsDownloadManager::MaximumActiveDownloads() const {
    std::lock_guard lock(requestLock_);
    return maximumActiveDownloads_;
}

void AssetsDownloadManager::SetMaximumActiveDownloads(int value) {
    std::lock_guard lock(requestLock_);
    // Starts nothing by itself: a higher limit takes effect at the next ProcessNextQueueElement,
    // and a lower one leaves running downloads alone.
    maximumActiveDownloads_ = value;
}

int AssetsDownloadManager::ActiveDownloads() const {
    std::lock_guard lock(requestLock_);
    return activeDownloads_;
}

std::optional<float> AssetsDownloadManager::QueuedPriority(const std::string& assetUrl) const {
    std::lock_guard lock(requestLock_);
    auto it = requests_.find(assetUrl);
    if (it == requests_.end()) return std::nullopt;
    return queue_.Priority(it->second);
}

bool AssetsDownloadManager::IsQueued(const std::string& assetUrl) const {
    std::lock_guard lock(requestLock_);
    auto it = requests_.find(assetUrl);
    return it != requests_.end() && queue_.Contains(it->second);
}

bool AssetsDownloadManager::IsAwaiting(const std::string& remoteUrl, const AdData& ad) const {
    std::lock_guard lock(requestLock_);
    auto it = requests_.find(remoteUrl);
    if (it == requests_.end()) return false;
    const AssetRequest& request = *it->second;
    // A finished, failed or dropped request keeps its ads in the list but is no longer waited for,
    // so the list alone cannot answer this.
    if (!request.localUrl.empty() || (!request.isBeingDownloaded && !queue_.Contains(it->second))) return false;
    for (const auto& element : request.elements)
        if (element.get() == &ad) return true;
    return false;
}

// Goes through all contents without stopping at the first match, since several assets of one ad
// may share a remote address.
void AssetsDownloadManager::FillAssets(AdData& ad, const std::string& remoteUrl, const std::string& localPath) {
    for (const Content& content : ad.contents)
        for (const auto& [key, asset] : content.Assets)
            if (asset && asset->RemoteUri == remoteUrl) asset->SetLocalUri(localPath);
}

void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent,
                                               const std::shared_ptr<AdData>& element, float priority) {
    {
        std::lock_guard lock(requestLock_);
        auto it = requests_.find(remoteUrl);
        if (it != requests_.end()) {
            AssetRequest& request = *it->second;
            // Look-aheads ask again and again for a waiting ad: keep it once.
            if (std::find(request.elements.begin(), request.elements.end(), element) == request.elements.end())
                request.elements.push_back(element);
            // The file is already here and the success callback will not run again for it, so the
            // new ad gets its path now.
            if (!request.localUrl.empty()) {
                if (element) FillAssets(*element, remoteUrl, request.localUrl);
            } else if (!request.isBeingDownloaded) {
                if (auto current = queue_.Priority(it->second)) {
                    // A repeated request at least halves a positive value: with 4 stored and 10
                    // asked the result is min(2, 5) = 2; asked again with 1 it is min(1, 0.5) =
                    // 0.5.
                    queue_.UpdatePriority(it->second, std::min(*current * 0.5f, priority * 0.5f));
                } else if (!request.failedAt || Now() - *request.failedAt >= RetryPauseSeconds) {
                    // Dropped by StopAllDownloads, or failed long enough ago: ask again.
                    queue_.Enqueue(it->second, priority);
                }
            }
        } else {
            auto request = std::make_shared<AssetRequest>();
            request->remoteUrl = remoteUrl;
            request->isContent = isContent;
            request->elements.push_back(element);
            // Must come before the move below, so that the map and the queue share the same
            // request object.
            requests_.emplace(remoteUrl, request);
            queue_.Enqueue(std::move(request), priority);
        }
    }
    ProcessNextQueueElement();
}

void AssetsDownloadManager::ProcessNextQueueElement() {
    // The assets service is main-thread only; requests from the web-view thread start there.
    if (!Utility::ThreadUtility::IsMainThread()) {
        // The posted call may run after the manager is destroyed; the weak pointer to lifetime_
        // lets it notice and do nothing.
        Utility::ThreadUtility::ExecuteOnMainThread([this, alive = std::weak_ptr<Lifetime>(lifetime_)] {
            if (alive.lock()) ProcessNextQueueElement();
        });
        return;
    }
    std::lock_guard lock(requestLock_);
    // A callback that runs before DownloadTemporaryResource returns leads back here. The nested
    // call leaves, and the outer loop tests the changed count itself.
    if (processing_) return;
    processing_ = true;
    // With a limit of 3 and one download running, up to two more start here.
    while (activeDownloads_ < maximumActiveDownloads_) {
        auto next = queue_.TryDequeue();
        if (!next) break;
        // Count and mark are set before the service is called, so a callback that comes at once
        // finds the slot taken and can give it back.
        ++activeDownloads_;
        (*next)->isBeingDownloaded = true;
        const std::string url = (*next)->remoteUrl;
        auto service = Service();
        const std::weak_ptr<Lifetime> alive = lifetime_;
        auto succeeded = [this, alive](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
            if (alive.lock()) OnDownloadSucceeded(download);
        };
        auto failed = [this, alive](const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
            if (alive.lock()) OnDownloadFailed(download);
        };
        // Without a service the slot is returned, the request is marked as failed and the loop
        // goes on, so the rest of the queue fails the same way. Each address can be queued again
        // after the retry pause.
        if (!service) {
            Log::ErrorFormat("[CP] Could not download asset {0} with error {1} status code {2}", url,
                             "no assets service", 0);
            --activeDownloads_;
            (*next)->isBeingDownloaded = false;
            (*next)->failedAt = Now();
            continue;
        }
        service->DownloadTemporaryResource(url, ResourceVersion, {}, std::move(succeeded), std::move(failed));
    }
    processing_ = false;
}

void AssetsDownloadManager::OnDownloadSucceeded(const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
    const std::string url = download->FileUrl();
    const std::string path = download->DestinationPath();
    Log::InfoFormat("[CP] Received asset {0} {1}", url, path);
    {
        std::lock_guard lock(requestLock_);
        // The address reported by the download must match the remote address the request was
        // stored under.
        auto it = requests_.find(url);
        if (it == requests_.end()) {
            Log::WarningFormat("[CP] Could not find matching request for url {0}", url);
        } else {
            AssetRequest& request = *it->second;
            // A path that is not empty marks the request as finished; QueueAssetDownload does not
            // queue it again.
            request.localUrl = path;
            request.isBeingDownloaded = false;
            request.failedAt.reset();
            for (const auto& element : request.elements)
                if (element) FillAssets(*element, url, path);
        }
        // Given back even when no request matched. Otherwise each such answer would hold a slot
        // for good, and with a limit of 3 the third would stop all downloads.
        --activeDownloads_;
    }
    ProcessNextQueueElement();
}

void AssetsDownloadManager::OnDownloadFailed(const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download) {
    const std::string url = download->FileUrl();
    {
        std::lock_guard lock(requestLock_);
        --activeDownloads_;
        if (auto it = requests_.find(url); it != requests_.end()) {
            it->second->isBeingDownloaded = false;
            // Starts the retry pause. Nothing retries on its own: the address returns to the queue
            // when QueueAssetDownload asks for it after the pause, and the ads still listed are
            // served if that attempt succeeds.
            it->second->failedAt = Now();
        }
    }
    // Offline, the failure is not logged and no further download starts from here, which keeps the
    // queue from failing one by one. The remaining requests wait for the next call of
    // ProcessNextQueueElement.
    if (WaterfallSource::NetworkHandler::Offline()) return;
    Log::ErrorFormat("[CP] Could not download asset {0} with error {1} status code {2}", url, download->Error(),
                     download->StatusCode());
    ProcessNextQueueElement();
}

void AssetsDownloadManager::StopAllDownloads() {
    std::lock_guard lock(requestLock_);
    // Drops only what has not started; running downloads finish and report as usual. The dropped
    // requests stay in the map, so asking for one again puts it back in the queue.
    queue_.Clear();
}

}  // namespace Lumora::CrossPromo
