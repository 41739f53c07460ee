#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/modules/assets/IAssetFileDownloadRequest.h"
#include "framework/modules/cross_promotion/downloads/AssetRequest.h"
#include "framework/modules/foundation/LockedPriorityQueue.h"

namespace Lumora::Assets {
class IAssetsService;
}

namespace Lumora::CrossPromo {

class AdData;

// Fetches the creatives of cross-promotion ads through the assets service:
// one request per remote address shared by every ad that needs it, waiting
// requests by priority (lowest first), at most MaximumActiveDownloads at
// once. An arriving file's path goes into every asset with that address of
// the waiting ads. A failed file may be asked for again 30 s after the failure.
// Callers may hold a queue's lock; the scheduler never takes one.
class AssetsDownloadManager {
public:
    static constexpr int DefaultMaximumActiveDownloads = 3;
    static constexpr double RetryPauseSeconds = 30.0;
    static constexpr std::uint32_t ResourceVersion = 1;

    AssetsDownloadManager();
    ~AssetsDownloadManager();
    AssetsDownloadManager(const AssetsDownloadManager&) = delete;
    AssetsDownloadManager& operator=(const AssetsDownloadManager&) = delete;

    // The service to download through; without one the framework's is looked up.
    void SetAssetsService(std::shared_ptr<Assets::IAssetsService> service);

    void QueueAssetDownload(const std::string& remoteUrl, bool isContent, const std::shared_ptr<AdData>& element,
                            float priority);
    int MaximumActiveDownloads() const;
    void SetMaximumActiveDownloads(int value);
    // Drops the waiting requests; a later request for their address queues them again.
    void StopAllDownloads();
    bool IsQueued(const std::string& assetUrl) const;

    // Whether the ad already waits for the file: requested, queued or downloading, not yet here.
    bool IsAwaiting(const std::string& remoteUrl, const AdData& ad) const;
    int ActiveDownloads() const;
    std::optional<float> QueuedPriority(const std::string& assetUrl) const;

private:
    using RequestPtr = std::shared_ptr<AssetRequest>;
    struct Lifetime {};

    void ProcessNextQueueElement();
    void OnDownloadSucceeded(const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download);
    void OnDownloadFailed(const std::shared_ptr<Assets::IAssetFileDownloadRequest>& download);
    std::shared_ptr<Assets::IAssetsService> Service() const;
    static void FillAssets(AdData& ad, const std::string& remoteUrl, const std::string& localPath);
    static double Now();

    mutable std::recursive_mutex requestLock_;
    std::map<std::string, RequestPtr> requests_;
    Utility::LockedPriorityQueue<RequestPtr> queue_;
    int activeDownloads_ = 0;
    int maximumActiveDownloads_ = DefaultMaximumActiveDownloads;
    // Set while ProcessNextQueueElement runs: a file completing inside the
    // start call frees its slot and the running loop starts the next one.
    bool processing_ = false;
    std::weak_ptr<Assets::IAssetsService> service_;
    bool serviceSet_ = false;
    // Callbacks arriving after the scheduler is gone are dropped.
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

}  // namespace Lumora::CrossPromo
