/*
 * Turns download outcome codes into texts and HTTP statuses into outcome codes.
 */
#include "framework/modules/foundation/FileDownloaderStatusCode.h"

namespace Lumora::Web {

const char* FileDownloaderStatusCode::GetMessage(std::int32_t code) {
    switch (code) {
    case Success: return "File has been successfully downloaded.";
    case UnknownError: return "Unknown file downloading error.";
    case Timeout: return "Request timed out.";
    case FileSaveFailed: return "Unknown error while saving file on disk.";
    case NoSpaceOnDisk: return "Not enough space on disk to save file.";
    case FileAlreadyExist:
        return "Destination target file exists. Set OverwriteIfExists to true, if you want to enable file overwrites";
    case BadWebRequest: return "Invalid web request.";
    case WebRequestCanceled: return "Web request has been cancelled.";
    case ServerError: return "Unknown server error.";
    // The null must be checked before a std::string is built from it, unless the code is known to
    // have a text, as Timeout has.
    default: return nullptr;
    }
}

// Redirects and a status of 0 count as BadWebRequest too: 204 gives 0, 503 gives 500, while 301,
// 404 and 0 give 400.
std::int32_t FileDownloaderStatusCode::AnalyzeHttpStatusCode(std::int32_t httpStatus) {
    if (httpStatus >= 200 && httpStatus <= 299) return Success;
    if (httpStatus >= 500 && httpStatus <= 599) return ServerError;
    return BadWebRequest;
}

}  // namespace Lumora::Web
