/*
 * Runs one HTTP download into a file and reports its outcome once. The Create overloads settle the
 * destination, StartDownload checks it and makes its folder, and request_ then calls back into
 * OnProgress and OnCompleted. Local refusals and network results both end in Succeed or
 * FailRequest, where finishing_ lets the first one through. Each stores its results before raising
 * events, so a handler can read them at once.
 */
#include "framework/modules/foundation/FileDownloadRequest.h"

#include <filesystem>
#include <utility>

#include "engine/storage/FileUtility.h"
#include "framework/modules/foundation/FileDownloaderStatusCode.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"
#include "framework/modules/foundation/WebEventDispatch.h"

namespace Lumora::Web {
namespace {

std::string LastSegment(std::string_view url) {
    if (auto query = url.find_first_of("?#"); query != std::string_view::npos) url = url.substr(0, query);
    auto slash = url.find_last_of('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// Why a name taken from an address cannot be a file of the folder, or empty when it can.
std::string UnfitDownloadFileName(std::string_view name) {
    if (name.empty()) return "it names no file";
    if (name == "." || name == "..") return "'" + std::string(name) + "' is not a file name";
    // The length 3 is given because the set ends in a NUL character, which a plain literal
    // conversion would take as its end. The backslash is refused on every platform.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return "'" + std::string(name) + "' holds a path separator";
    return {};
}

}  // namespace

FileDownloadRequest::FileDownloadRequest(std::string fileUrl, std::string destinationPath, std::int32_t timeout)
    : fileUrl_(std::move(fileUrl)), destinationPath_(std::move(destinationPath)) {
    request_.timeout = timeout;
}

std::shared_ptr<FileDownloadRequest> FileDownloadRequest::Create(std::string fileUrl, std::string destinationPath,
                                                                 std::int32_t timeout) {
    // The constructor is private, so std::make_shared cannot reach it. Handing out only shared_ptr
    // is what lets shared_from_this work later.
    return std::shared_ptr<FileDownloadRequest>(
        new FileDownloadRequest(std::move(fileUrl), std::move(destinationPath), timeout));
}

std::shared_ptr<FileDownloadRequest> FileDownloadRequest::Create(std::string fileUrl, std::string_view destinationPath,
                                                                 Utility::TargetDirectory target, std::int32_t timeout) {
    // The folder is resolved here, not at the start, so an unknown target throws std::out_of_range
    // to the creator.
    return Create(std::move(fileUrl), Utility::FileUtility::GetGlobalPathToFile(destinationPath, target), timeout);
}

std::shared_ptr<FileDownloadRequest> FileDownloadRequest::Create(std::string fileUrl, Utility::TargetDirectory target,
                                                                 std::int32_t timeout) {
    std::string name = LastSegment(fileUrl);
    // The name comes from outside: it must stay a file of the folder.
    if (std::string unfit = UnfitDownloadFileName(name); !unfit.empty()) {
        // The refusal is kept for StartDownload, so the caller can attach handlers first and learn
        // of it through Failed like any other failure. fileUrl is copied, not moved, because the
        // message below still needs it.
        auto refused = Create(fileUrl, std::string(), timeout);
        refused->refusal_ = "Cannot download " + fileUrl + " into the folder: " + unfit + ".";
        return refused;
    }
    return Create(std::move(fileUrl), std::string_view(name), target, timeout);
}

std::string FileDownloadRequest::Error() const {
    std::lock_guard lock(errorMutex_);
    return error_;
}

std::string FileDownloadRequest::ContentType() const {
    std::lock_guard lock(errorMutex_);
    return contentType_;
}

void FileDownloadRequest::StartDownload() {
    // A request is good for one start, even after a failure: trying again, for example with
    // OverwriteIfExists set, takes a new request.
    if (started_.exchange(true)) {
        Log::Warning("Download of " + fileUrl_ + " was already started.");
        return;
    }
    if (!refusal_.empty()) {
        Log::Error(refusal_);
        FailRequest(refusal_, FileDownloaderStatusCode::BadWebRequest);
        return;
    }
    namespace fs = std::filesystem;
    const fs::path destination(destinationPath_);
    // Checked before any folder is made or any connection opened, so this failure leaves the disk
    // untouched.
    if (!OverwriteIfExists && Engine::FileUtility::FileExists(destination)) {
        FailRequest("Destination target file (" + destinationPath_ +
                        ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.",
                    FileDownloaderStatusCode::FileAlreadyExist);
        return;
    }
    // A bare name such as "a.zip" has no parent path, and there is no folder to create for it.
    if (destination.has_parent_path()) {
        Engine::FileStatus made = Engine::FileUtility::CreateDirectory(destination.parent_path());
        if (!made) {
            const auto hResult = Utility::FileUtility::HResultOf(made.error);
            if (made.error == Engine::FileError::DiskFull) {
                Log::Error("Can't start download, because disk is full. HResult: " + std::to_string(hResult) +
                               ", Message: " + made.message + " ");
                FailRequest("There is no space on the disk.", FileDownloaderStatusCode::NoSpaceOnDisk);
            } else if (made.error == Engine::FileError::AccessDenied) {
                Log::Error("Can't start download, because cannot create directory: Permission denied. Message: " +
                               made.message + " ");
                FailRequest("Can't start download, because cannot create directory: Permission denied.",
                            FileDownloaderStatusCode::UnknownError);
            } else {
                FailRequest("IOException: " + made.message, FileDownloaderStatusCode::UnknownError);
            }
            return;
        }
    }
    // Both callbacks hold this pointer, so the request, with request_ inside it, outlives a caller
    // that drops its own.
    auto self = shared_from_this();
    request_.DownloadFileAsync(
        fileUrl_, destination, [self](std::int32_t percentage) { self->OnProgress(percentage); },
        [self](const Engine::Net::DownloadResult& result) { self->OnCompleted(result); });
}

// Sets no state and raises nothing itself: a cancelled outcome comes through OnCompleted as
// HttpError::Cancelled.
void FileDownloadRequest::CancelDownload() { request_.CancelAsync(); }

void FileDownloadRequest::OnProgress(std::int32_t percentage) {
    // Progress that arrives after an outcome was chosen is dropped.
    if (finishing_.load()) return;
    const float progress = static_cast<float>(percentage) / 100.0f;
    // Stored before the event, whose handlers get no argument and read DownloadProgress() instead.
    // A percentage of 45 is stored as 0.45.
    downloadProgress_.store(progress);
    Raise(downloadProgressChanged_);
    if (downloadProgressChangedTo_.Empty()) return;
    if (DispatchEventsInMainThread) {
        // The value is captured, so a handler that runs later still gets the progress of this step
        // and not a newer one.
        Utility::ThreadUtility::ExecuteOnMainThread(
            [self = shared_from_this(), progress] { self->downloadProgressChangedTo_.Invoke(progress); });
    } else {
        downloadProgressChangedTo_.Invoke(progress);
    }
}

void FileDownloadRequest::OnCompleted(const Engine::Net::DownloadResult& result) {
    using Engine::Net::HttpError;
    {
        // Set before the outcome is handled, so handlers of Succeded, Failed and Executed already
        // see the content type.
        std::lock_guard lock(errorMutex_);
        contentType_ = result.contentType;
    }
    switch (result.error) {
    case HttpError::None: Succeed(); return;
    case HttpError::Cancelled: FailRequest("Request has been cancelled.", FileDownloaderStatusCode::WebRequestCanceled); return;
    case HttpError::Timeout:
        FailRequest(FileDownloaderStatusCode::GetMessage(FileDownloaderStatusCode::Timeout), FileDownloaderStatusCode::Timeout);
        return;
    case HttpError::DiskFull:
        Log::Error("Can't start download, because disk is full");
        FailRequest("There is no space on the disk to download the file", FileDownloaderStatusCode::NoSpaceOnDisk);
        return;
    case HttpError::FileFailed:
        FailRequest("Unhandled IO exception during file download.\n" + result.errorMessage + " ",
                    FileDownloaderStatusCode::FileSaveFailed);
        return;
    default:
        // The error may come with a 2xx status, which maps to Success (0); FailRequest then stores
        // UnknownError (1) instead.
        FailRequest(result.errorMessage, FileDownloaderStatusCode::AnalyzeHttpStatusCode(request_.StatusCode()));
        return;
    }
}

void FileDownloadRequest::Succeed() {
    if (finishing_.exchange(true)) return;
    statusCode_.store(FileDownloaderStatusCode::Success);
    // Set after the status code, so a thread that sees Completed() true also reads the final code.
    completed_.store(true);
    Raise(succeded_);
    Raise(executed_);
}

void FileDownloadRequest::FailRequest(std::string message, std::int32_t code) {
    if (finishing_.exchange(true)) return;
    {
        // The lock ends with this block, before the events: a handler run directly may call
        // Error(), which takes the same mutex, and std::mutex cannot be locked twice by one
        // thread.
        std::lock_guard lock(errorMutex_);
        error_ = std::move(message);
    }
    statusCode_.store(code == FileDownloaderStatusCode::Success ? FileDownloaderStatusCode::UnknownError : code);
    completed_.store(true);
    Raise(failed_);
    Raise(executed_);
}

void FileDownloadRequest::Raise(Engine::SyncEvent<>& event) { RaiseWebEvent(event, DispatchEventsInMainThread, shared_from_this()); }

}  // namespace Lumora::Web
