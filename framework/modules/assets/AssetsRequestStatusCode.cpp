/*
 * Translates the file downloader's codes into those of asset requests.
 */
#include "framework/modules/assets/AssetsRequestStatusCode.h"

#include "framework/modules/foundation/FileDownloaderStatusCode.h"

namespace Lumora::Assets {

std::int32_t AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(std::int32_t fileDownloaderCode) {
    using Web::FileDownloaderStatusCode;
    switch (fileDownloaderCode) {
    // The case label is the downloader's constant, while the unqualified name returned is the one
    // of AssetsRequestStatusCode; the two sets share names but not a type.
    case FileDownloaderStatusCode::Success: return Success;
    case FileDownloaderStatusCode::UnknownError:
    case FileDownloaderStatusCode::Timeout: return UnknownError;
    case FileDownloaderStatusCode::FileSaveFailed:
    case FileDownloaderStatusCode::FileAlreadyExist: return ResourceSaveFailed;
    case FileDownloaderStatusCode::NoSpaceOnDisk: return NoSpaceOnDisk;
    case FileDownloaderStatusCode::BadWebRequest: return BadWebRequest;
    case FileDownloaderStatusCode::WebRequestCanceled: return WebRequestCanceled;
    case FileDownloaderStatusCode::ServerError: return ServerError;
    // A code added to the downloader later reads as a failure until it gets its own case.
    default: return UnknownError;
    }
}

}  // namespace Lumora::Assets
