#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/assets/IAssetFileDownloadRequest.h"
#include "framework/modules/foundation/FileDownloadRequest.h"

namespace Lumora::Assets {

// One download into the asset cache. The file arrives beside its entry
// ("<save path>.download"); on success the sidecar is written, the old
// entry's file removed and the new file moved to the save path plus the
// extension its "Content-Type" gives. A failure removes only what the
// download made, so a previous entry stays usable. Events run on the main
// thread; a running download keeps the request alive.
class AssetFileDownloadRequest : public IAssetFileDownloadRequest,
                                 public std::enable_shared_from_this<AssetFileDownloadRequest> {
public:
    static constexpr std::string_view StagingSuffix = ".download";

    // `relativeSavePath`: the entry's base path in the persistent data folder.
    static std::shared_ptr<AssetFileDownloadRequest> Create(std::string url, std::string relativeSavePath,
                                                            std::uint32_t version, std::int32_t timeoutMs);
    // A request for an entry already cached at `relativePath`, finalised as successful.
    static std::shared_ptr<AssetFileDownloadRequest> Completed(std::string url, std::string relativePath,
                                                               std::uint32_t version, std::int32_t timeoutMs);

    // The extension a "Content-Type" gives (exact, case-sensitive), or empty.
    static std::string ExtensionForContentType(std::string_view contentType);

    bool IsDone() const override { return isDone_; }
    bool IsSuccessful() const override { return isSuccessful_; }
    std::int32_t StatusCode() const override { return statusCode_; }
    void SetStatusCode(std::int32_t code) override;
    std::string Error() const override;
    std::string DestinationPath() const override;
    std::string DownloadedFileLocation() const override { return downloadedFileLocation_; }
    std::string FileUrl() const override { return download_->FileUrl(); }
    const std::string& RelativeSavePath() const { return relativeSavePath_; }
    std::uint32_t Version() const { return version_; }

    void StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) override;
    void StartDownload() override { StartDownload({}, {}, {}); }
    // The failure arrives later through the failed callback.
    void CancelDownload() override { download_->CancelDownload(); }
    // Lets go of the transfer's handlers and the callbacks without calling
    // them: for a shutdown, after which the transfer never reports back.
    void Abandon();

    void Finalize(bool outcome);

private:
    AssetFileDownloadRequest(std::string url, std::string relativeSavePath, std::uint32_t version, std::int32_t timeoutMs);

    void OnDownloadSucceeded();
    void OnDownloadFailed();
    // Ends unsuccessfully with a code and text of its own.
    void FailSaving(std::int32_t code);
    void Release();
    Callback TakeCallback(Callback& callback);

    std::shared_ptr<Web::FileDownloadRequest> download_;
    std::string relativeSavePath_;
    std::uint32_t version_;
    bool isDone_ = false;
    bool isSuccessful_ = false;
    std::int32_t statusCode_ = 0;
    bool statusCodeSet_ = false;
    std::string error_;
    std::string downloadedFileLocation_;
    bool downloadStarted_ = false;
    ProgressCallback progress_;
    Callback succeeded_;
    Callback failed_;
};

}  // namespace Lumora::Assets
