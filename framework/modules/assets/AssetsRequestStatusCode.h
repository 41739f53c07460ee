#pragma once
#include <cstdint>

namespace Lumora::Assets {

// The outcome codes of asset requests.
struct AssetsRequestStatusCode {
    static constexpr std::int32_t Success = 0;
    static constexpr std::int32_t UnknownError = 1;
    static constexpr std::int32_t ResourceSaveFailed = 100;
    static constexpr std::int32_t NoSpaceOnDisk = 101;
    static constexpr std::int32_t ResourceLoadFailed = 200;
    static constexpr std::int32_t BadWebRequest = 400;
    static constexpr std::int32_t WebRequestCanceled = 401;
    static constexpr std::int32_t AlreadyDownloading = 402;
    static constexpr std::int32_t ClientClosedRequest = 499;
    static constexpr std::int32_t ServerError = 500;

    // A file download's code as an asset request's: a time-out and unknown
    // codes are UnknownError, an occupied destination a failed save.
    static std::int32_t AnalyzeFileDownloaderStatusCode(std::int32_t fileDownloaderCode);
};

}  // namespace Lumora::Assets
