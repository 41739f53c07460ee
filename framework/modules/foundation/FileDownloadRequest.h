#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/modules/foundation/CoreWebClient.h"
#include "framework/modules/foundation/TargetDirectory.h"

namespace Lumora::Web {

// Downloads one address into one file off the main thread, with progress, a
// stall time-out and numbered outcome codes (FileDownloaderStatusCode). The
// file appears only when the download succeeds; a request finishes exactly
// once, raising Succeded or Failed and then Executed. With
// DispatchEventsInMainThread every event reaches the main thread in order.
// Keep the request in a shared_ptr; a running download keeps itself alive.
class FileDownloadRequest : public std::enable_shared_from_this<FileDownloadRequest> {
public:
    static inline std::atomic<bool> DispatchEventsToMainThreadByDefault{false};

    static std::shared_ptr<FileDownloadRequest> Create(std::string fileUrl, std::string destinationPath,
                                                       std::int32_t timeout = CoreWebClient::DefaultTimeoutMs);
    static std::shared_ptr<FileDownloadRequest> Create(std::string fileUrl, std::string_view destinationPath,
                                                       Utility::TargetDirectory target,
                                                       std::int32_t timeout = CoreWebClient::DefaultTimeoutMs);
    // Into the folder under the address's last path segment. A segment that
    // is no file name of that folder (empty, ".", "..", or holding a path
    // separator) gives a request that fails when started (code 400).
    static std::shared_ptr<FileDownloadRequest> Create(std::string fileUrl, Utility::TargetDirectory target,
                                                       std::int32_t timeout = CoreWebClient::DefaultTimeoutMs);

    void StartDownload();
    void CancelDownload();

    Engine::SyncEvent<float>& DownloadProgressChangedTo() { return downloadProgressChangedTo_; }
    Engine::SyncEvent<>& DownloadProgressChanged() { return downloadProgressChanged_; }
    Engine::SyncEvent<>& Succeded() { return succeded_; }
    Engine::SyncEvent<>& Failed() { return failed_; }
    Engine::SyncEvent<>& Executed() { return executed_; }

    const std::string& FileUrl() const { return fileUrl_; }
    const std::string& DestinationPath() const { return destinationPath_; }
    float DownloadProgress() const { return downloadProgress_.load(); }
    bool Completed() const { return completed_.load(); }
    // Read after Executed (or on the thread that raised it).
    std::string Error() const;
    std::int32_t StatusCode() const { return statusCode_.load(); }
    // The "Content-Type" of the final answer; empty before it or when it had none.
    std::string ContentType() const;

    bool OverwriteIfExists = false;
    bool DispatchEventsInMainThread = DispatchEventsToMainThreadByDefault.load();

private:
    FileDownloadRequest(std::string fileUrl, std::string destinationPath, std::int32_t timeout);

    void OnProgress(std::int32_t percentage);
    void OnCompleted(const Engine::Net::DownloadResult& result);
    void Succeed();
    void FailRequest(std::string message, std::int32_t code);
    void Raise(Engine::SyncEvent<>& event);

    std::string fileUrl_;
    std::string destinationPath_;
    std::string refusal_;  // set when the request may not run at all
    CoreWebClient request_;
    std::atomic<float> downloadProgress_{0.0f};
    std::atomic<bool> completed_{false};
    std::atomic<bool> finishing_{false};  // the first outcome wins
    std::atomic<bool> started_{false};
    std::atomic<std::int32_t> statusCode_{0};
    mutable std::mutex errorMutex_;
    std::string error_;
    std::string contentType_;
    Engine::SyncEvent<float> downloadProgressChangedTo_;
    Engine::SyncEvent<> downloadProgressChanged_;
    Engine::SyncEvent<> succeded_;
    Engine::SyncEvent<> failed_;
    Engine::SyncEvent<> executed_;
};

}  // namespace Lumora::Web
