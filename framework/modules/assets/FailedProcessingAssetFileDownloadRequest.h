/*
 * Gives callers a request object to hold when a download could not even be attempted: the URL and
 * error text are fixed at construction, and both path getters answer with an empty string.
 */
#pragma once
#include <cstdint>
#include <string>

#include "framework/modules/assets/IAssetFileDownloadRequest.h"

namespace Lumora::Assets {

// A request that failed before any download: done, unsuccessful, and
// starting or cancelling it does nothing.
class FailedProcessingAssetFileDownloadRequest : public IAssetFileDownloadRequest {
public:
    static constexpr const char* ErrorText = "Request failed during processing.";

    explicit FailedProcessingAssetFileDownloadRequest(std::string fileUrl, std::string error = ErrorText)
        : fileUrl_(std::move(fileUrl)), error_(std::move(error)) {}

    bool IsDone() const override { return true; }
    bool IsSuccessful() const override { return false; }
    std::int32_t StatusCode() const override { return statusCode_; }
    // The one value that can be set after construction; it reads 0 until then.
    void SetStatusCode(std::int32_t code) override { statusCode_ = code; }
    std::string Error() const override { return error_; }
    std::string DestinationPath() const override { return {}; }
    std::string DownloadedFileLocation() const override { return {}; }
    std::string FileUrl() const override { return fileUrl_; }
    // The callbacks are dropped without being called, so code waiting for failed would wait
    // forever; whoever creates the object has to report the failure itself.
    void StartDownload(ProgressCallback, Callback, Callback) override {}
    void StartDownload() override {}
    void CancelDownload() override {}

private:
    std::string fileUrl_;
    std::string error_;
    std::int32_t statusCode_ = 0;
};

}  // namespace Lumora::Assets
