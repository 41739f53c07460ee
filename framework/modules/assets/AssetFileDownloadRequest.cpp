/*
 * Downloads one file to a staging path and turns it into a cache entry when the transfer succeeds.
 * StartDownload hooks the transfer's events, and each ending runs through Finalize, Release and
 * TakeCallback in that order: the outcome is fixed first, then the transfer lets go of the
 * request, then the caller hears of it. The sidecar is written before the file is moved, so a
 * failed move has to take the sidecar away again. Completed skips the transfer and yields a
 * finished request for a file already cached.
 */
#include "framework/modules/assets/AssetFileDownloadRequest.h"

#include <utility>

#include "engine/storage/FileUtility.h"
#include "framework/modules/assets/AssetsRequestStatusCode.h"
#include "framework/modules/assets/Cache.h"
#include "framework/modules/foundation/FileDownloaderStatusCode.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Assets {
namespace {

using Utility::FileUtility;

std::filesystem::path DownloadAbsolutePath(std::string_view relativePath) {
    return std::filesystem::path(FileUtility::GetGlobalPathToFile(relativePath, Cache::CacheTargetDirectory));
}

// The message text is tested too, for errors whose code matches neither number. A match turns the
// outcome into NoSpaceOnDisk instead of ResourceSaveFailed.
bool IsDiskFullError(const Utility::IOException& error) {
    return error.HResult() == FileUtility::GetHResultFromErrorCode(112) ||
           error.HResult() == FileUtility::GetHResultFromErrorCode(39) ||
           std::string_view(error.what()).find("No space left on device") != std::string_view::npos;
}

}  // namespace

// Members are initialised in the order the class declares them, so download_ reads
// relativeSavePath before relativeSavePath_ moves it away. Swapping the two declarations would
// build the staging path from a moved-from string.
AssetFileDownloadRequest::AssetFileDownloadRequest(std::string url, std::string relativeSavePath, std::uint32_t version,
                                                   std::int32_t timeoutMs)
    : download_(Web::FileDownloadRequest::Create(std::move(url), relativeSavePath + std::string(StagingSuffix),
                                                 Cache::CacheTargetDirectory, timeoutMs)),
      relativeSavePath_(std::move(relativeSavePath)),
      version_(version) {
    // The handlers change the request's fields without a lock, so they have to arrive on one
    // thread.
    download_->DispatchEventsInMainThread = true;
    // A staged file left by an interrupted download is replaced instead of blocking the new one.
    download_->OverwriteIfExists = true;
}

std::shared_ptr<AssetFileDownloadRequest> AssetFileDownloadRequest::Create(std::string url, std::string relativeSavePath,
                                                                           std::uint32_t version, std::int32_t timeoutMs) {
    // The constructor is private, so make_shared cannot reach it. The request must be owned by a
    // shared_ptr because the handlers use shared_from_this.
    return std::shared_ptr<AssetFileDownloadRequest>(
        new AssetFileDownloadRequest(std::move(url), std::move(relativeSavePath), version, timeoutMs));
}

std::shared_ptr<AssetFileDownloadRequest> AssetFileDownloadRequest::Completed(std::string url, std::string relativePath,
                                                                              std::uint32_t version, std::int32_t timeoutMs) {
    auto request = Create(std::move(url), std::move(relativePath), version, timeoutMs);
    request->downloadedFileLocation_ = request->relativeSavePath_;
    // Marks the request done, so a later StartDownload on it is refused with a log line.
    request->Finalize(true);
    return request;
}

// For example "image/jpeg" gives ".jpg", while "text/html; charset=utf-8" matches nothing and the
// file is stored without an extension.
std::string AssetFileDownloadRequest::ExtensionForContentType(std::string_view contentType) {
    if (contentType == "video/mp4") return ".mp4";
    if (contentType == "text/html") return ".html";
    if (contentType == "image/png") return ".png";
    if (contentType == "image/gif") return ".gif";
    if (contentType == "image/jpg" || contentType == "image/jpeg") return ".jpg";
    return {};
}

// The flag makes Finalize keep this code instead of deriving one from the transfer. A request
// given AlreadyDownloading (402) still reads 402 after Finalize(false).
void AssetFileDownloadRequest::SetStatusCode(std::int32_t code) {
    statusCode_ = code;
    statusCodeSet_ = true;
}

// A text set by FailSaving wins, since the transfer itself may have ended without an error.
std::string AssetFileDownloadRequest::Error() const { return error_.empty() ? download_->Error() : error_; }

std::string AssetFileDownloadRequest::DestinationPath() const {
    return FileUtility::GetGlobalPathToFile(relativeSavePath_, Cache::CacheTargetDirectory);
}

void AssetFileDownloadRequest::StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) {
    if (isDone_) {
        Log::Error("The download process has already been finalized.");
        return;
    }
    if (downloadStarted_) {
        Log::Error("The download process has already been started");
        return;
    }
    // Stays set for good: a request serves one download, and a retry needs a new one.
    downloadStarted_ = true;
    progress_ = std::move(progressChangedTo);
    succeeded_ = std::move(succeeded);
    failed_ = std::move(failed);
    // The handlers keep the request alive until the download ends (Release).
    auto self = shared_from_this();
    download_->DownloadProgressChangedTo().Add([self](float progress) {
        if (self->progress_ && !self->isDone_) self->progress_(progress);
    });
    download_->Succeded().Add([self] { self->OnDownloadSucceeded(); });
    download_->Failed().Add([self] { self->OnDownloadFailed(); });
    // Started last, so that no event can come before its handler is attached.
    download_->StartDownload();
}

// With the save path "a/logo" and "image/png", the staged file is "a/logo.download" and the final
// one "a/logo.png", while the sidecar is named after the bare "a/logo".
void AssetFileDownloadRequest::OnDownloadSucceeded() {
    const std::string contentType = download_->ContentType();
    const std::string extension = ExtensionForContentType(contentType);
    const std::string staged = relativeSavePath_ + std::string(StagingSuffix);
    const std::string finalPath = relativeSavePath_ + extension;
    // Read before WriteFileMeta replaces it, because the old extension is needed below to find the
    // old file.
    const auto previous = Cache::LoadFileMeta(relativeSavePath_ + std::string(Cache::MetaExtension));
    try {
        if (!Engine::FileUtility::FileExists(DownloadAbsolutePath(staged)))
            throw InvalidOperationException("Meta file cannot be created for non existing file: \"" + staged + "\".");
        Cache::WriteFileMeta(relativeSavePath_, AssetMetadata{version_, contentType, extension});
    } catch (const InvalidOperationException&) {
        Log::ErrorFormat("Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
                         relativeSavePath_, version_);
        FailSaving(AssetsRequestStatusCode::ResourceSaveFailed);
        return;
    } catch (const Utility::IOException& error) {
        if (IsDiskFullError(error)) {
            Log::ErrorFormat("Could not create meta file for asset '{0}' in version '{1}', because disk is full.",
                             relativeSavePath_, version_);
            FailSaving(AssetsRequestStatusCode::NoSpaceOnDisk);
        } else {
            Log::ErrorFormat("Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
                             relativeSavePath_, version_);
            FailSaving(AssetsRequestStatusCode::ResourceSaveFailed);
        }
        return;
    }
    // The previous entry's file goes just before the new one lands.
    if (previous && !previous->fileExtension.empty()) Cache::DeleteExistedFile(relativeSavePath_ + previous->fileExtension);
    // Clears the target even when no earlier sidecar names it, for example a file whose sidecar
    // was lost.
    Cache::DeleteExistedFile(finalPath);
    const Engine::FileStatus moved = Engine::FileUtility::MoveFile(DownloadAbsolutePath(staged), DownloadAbsolutePath(finalPath));
    if (!moved) {
        Log::ErrorFormat("Could not move the downloaded asset '{0}' into the cache: {1}", relativeSavePath_, moved.message);
        // The sidecar already describes the new version, so leaving it would announce a file that
        // did not arrive.
        Cache::DeleteExistedFile(relativeSavePath_ + std::string(Cache::MetaExtension));
        FailSaving(AssetsRequestStatusCode::ResourceSaveFailed);
        return;
    }
    // From here DestinationPath includes the extension, so callers that read it in their callback
    // open the real file.
    relativeSavePath_ = finalPath;
    downloadedFileLocation_ = finalPath;
    Finalize(true);
    // Release drops the handlers, which may hold the last reference to this request; self keeps it
    // alive through the callback.
    auto self = shared_from_this();
    Release();
    if (auto callback = TakeCallback(succeeded_)) callback(self);
}

void AssetFileDownloadRequest::FailSaving(std::int32_t code) {
    // Set before OnDownloadFailed reaches Finalize, which would otherwise take the code of a
    // transfer that went well.
    SetStatusCode(code);
    error_ = Web::FileDownloaderStatusCode::GetMessage(code == AssetsRequestStatusCode::NoSpaceOnDisk
                                                           ? Web::FileDownloaderStatusCode::NoSpaceOnDisk
                                                           : Web::FileDownloaderStatusCode::FileSaveFailed);
    OnDownloadFailed();
}

void AssetFileDownloadRequest::OnDownloadFailed() {
    // Only what this download made goes; an older entry at the save path stays.
    const std::string staged = relativeSavePath_ + std::string(StagingSuffix);
    // Must use the base path, which is still unextended here because only a completed move changes
    // relativeSavePath_.
    Cache::DeleteExistedFile(staged);
    Cache::RemoveEmptyParentDirectories(staged);
    Finalize(false);
    auto self = shared_from_this();
    Release();
    if (auto callback = TakeCallback(failed_)) callback(self);
}

void AssetFileDownloadRequest::Finalize(bool outcome) {
    isDone_ = true;
    isSuccessful_ = outcome;
    if (!statusCodeSet_) statusCode_ = AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(download_->StatusCode());
    // A failure whose transfer code maps to Success (0) is reported as UnknownError (1).
    if (!outcome && statusCode_ == AssetsRequestStatusCode::Success) statusCode_ = AssetsRequestStatusCode::UnknownError;
}

// TakeCallback empties the three callbacks, not just the one passed, and its result is dropped
// uncalled. The caller must hold its own reference, since Release may free the handlers' last one.
void AssetFileDownloadRequest::Abandon() {
    Release();
    TakeCallback(succeeded_);
}

void AssetFileDownloadRequest::Release() {
    download_->DownloadProgressChangedTo().Clear();
    download_->Succeded().Clear();
    download_->Failed().Clear();
}

// The chosen callback is moved out before the members are cleared, so the caller can run it after
// the request has let go of whatever the callbacks captured.
AssetFileDownloadRequest::Callback AssetFileDownloadRequest::TakeCallback(Callback& callback) {
    // The callbacks often hold the request that holds this one: let them go once used.
    Callback taken = std::move(callback);
    progress_ = nullptr;
    succeeded_ = nullptr;
    failed_ = nullptr;
    return taken;
}

}  // namespace Lumora::Assets
