#pragma once
#include <cstdint>

namespace Lumora::Web {

// The outcome codes of a file download.
struct FileDownloaderStatusCode {
    static constexpr std::int32_t Success = 0;
    static constexpr std::int32_t UnknownError = 1;
    static constexpr std::int32_t Timeout = 2;
    static constexpr std::int32_t FileSaveFailed = 100;
    static constexpr std::int32_t NoSpaceOnDisk = 101;
    static constexpr std::int32_t FileAlreadyExist = 102;
    static constexpr std::int32_t BadWebRequest = 400;
    static constexpr std::int32_t WebRequestCanceled = 401;
    static constexpr std::int32_t ServerError = 500;

    // The code's text; null for a code without one.
    static const char* GetMessage(std::int32_t code);
    // 2xx -> Success, 5xx -> ServerError, anything else -> BadWebRequest.
    static std::int32_t AnalyzeHttpStatusCode(std::int32_t httpStatus);
};

}  // namespace Lumora::Web
