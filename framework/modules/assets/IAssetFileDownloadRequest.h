#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Lumora::Assets {

// One file download into the asset cache, as callers see it.
class IAssetFileDownloadRequest {
public:
    using ProgressCallback = std::function<void(float)>;
    using Callback = std::function<void(const std::shared_ptr<IAssetFileDownloadRequest>&)>;

    virtual ~IAssetFileDownloadRequest() = default;

    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual std::int32_t StatusCode() const = 0;
    virtual void SetStatusCode(std::int32_t code) = 0;
    virtual std::string Error() const = 0;
    // Absolute; empty when there is none.
    virtual std::string DestinationPath() const = 0;
    // Relative to the persistent data folder; empty until downloaded.
    virtual std::string DownloadedFileLocation() const = 0;
    virtual std::string FileUrl() const = 0;
    virtual void StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) = 0;
    virtual void StartDownload() = 0;
    virtual void CancelDownload() = 0;
};

}  // namespace Lumora::Assets
