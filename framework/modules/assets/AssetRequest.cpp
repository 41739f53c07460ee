/*
 * Keeps the shared ending rules of texture, bundle and plain download requests. Finish and
 * CancelDownload both settle the outcome, push progress to 1, mark the request done and raise the
 * finished event last.
 */
#include "framework/modules/assets/AssetRequest.h"

#include "framework/modules/assets/AssetsRequestStatusCode.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Assets {

void AssetRequest::SetProgress(float progress) {
    progress_ = progress;
    RaiseProgressUpdated();
}

void AssetRequest::Finish(bool success) {
    if (isDone_) return;
    if (success) {
        isSuccessful_ = true;
        Log::Info("Asset request has been completed.");
    } else {
        isSuccessful_ = false;
        // The error text decides here: a failure without one loses its code as well. For example
        // code 500 with an empty text ends as UnknownError (1).
        if (error_.empty()) {
            error_ = "Unknown texture request error.";
            statusCode_ = AssetsRequestStatusCode::UnknownError;
            Log::Error("Asset request finished with an unknown error.");
        } else {
            // A failure never reads as success.
            if (statusCode_ == AssetsRequestStatusCode::Success) statusCode_ = AssetsRequestStatusCode::UnknownError;
            Log::Error("Asset request finished with an error: \"" + error_ + "\".");
        }
    }
    // Progress handlers run before isDone_ is set, so they still see an unfinished request, though
    // its outcome is already in place.
    SetProgress(1.0f);
    isDone_ = true;
    state_ = AssetRequestState::Idle;
    RaiseFinished();
}

void AssetRequest::CancelDownload() {
    if (state_ != AssetRequestState::Downloading || isDone_) {
        Log::Warning("Cannot cancel request which is currently not downloading file.");
        return;
    }
    // The transfer reports its failure later; by then isDone_ is set, so the service's failed
    // handlers leave this outcome alone.
    if (fileDownloadRequest_) fileDownloadRequest_->CancelDownload();
    isSuccessful_ = false;
    error_ = "Client closed the request.";
    statusCode_ = AssetsRequestStatusCode::ClientClosedRequest;
    SetProgress(1.0f);
    isDone_ = true;
    state_ = AssetRequestState::Idle;
    RaiseFinished();
}

}  // namespace Lumora::Assets
