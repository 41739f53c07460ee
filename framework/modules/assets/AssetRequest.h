#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/modules/assets/IAssetFileDownloadRequest.h"
#include "framework/modules/assets/IAssetRequest.h"

namespace Lumora::Assets {

// A request of the asset service: its state, outcome and progress. It
// finishes once; the texture and bundle requests raise their events.
class AssetRequest : public virtual IAssetRequest, public std::enable_shared_from_this<AssetRequest> {
public:
    AssetRequestState State() const override { return state_; }
    void SetState(AssetRequestState state) { state_ = state; }
    bool IsDone() const override { return isDone_; }
    bool IsSuccessful() const override { return isSuccessful_; }
    const std::string& Error() const override { return error_; }
    void SetError(std::string error) override { error_ = std::move(error); }
    std::int32_t StatusCode() const override { return statusCode_; }
    void SetStatusCode(std::int32_t code) override { statusCode_ = code; }
    float Progress() const override { return progress_; }
    void SetProgress(float progress);

    // The download, when one was needed.
    const std::shared_ptr<IAssetFileDownloadRequest>& FileDownloadRequest() const { return fileDownloadRequest_; }
    void SetFileDownloadRequest(std::shared_ptr<IAssetFileDownloadRequest> request) {
        fileDownloadRequest_ = std::move(request);
    }

    // Ends the request with the outcome; a second call does nothing.
    void Finish(bool success);
    // A downloading request ends at once with ClientClosedRequest.
    void CancelDownload() override;

protected:
    virtual void RaiseProgressUpdated() {}
    virtual void RaiseFinished() {}

private:
    AssetRequestState state_ = AssetRequestState::Idle;
    bool isDone_ = false;
    bool isSuccessful_ = false;
    std::string error_;
    std::int32_t statusCode_ = 0;
    float progress_ = 0.0f;
    std::shared_ptr<IAssetFileDownloadRequest> fileDownloadRequest_;
};

}  // namespace Lumora::Assets
