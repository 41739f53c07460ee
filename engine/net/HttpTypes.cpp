/*
 * Gives each error code a fixed short text and finds an answer's header whatever the letter case
 * of its name.
 */
#include "engine/net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace Engine::Net {

const char* HttpErrorName(HttpError error) {
    switch (error) {
    case HttpError::None: return "none";
    case HttpError::BadRequest: return "bad request";
    case HttpError::ConnectionFailed: return "connection failed";
    case HttpError::Timeout: return "timeout";
    case HttpError::Cancelled: return "cancelled";
    case HttpError::TooManyRedirects: return "too many redirects";
    case HttpError::TlsFailure: return "TLS failure";
    case HttpError::HttpStatus: return "HTTP status";
    case HttpError::DiskFull: return "disk full";
    case HttpError::FileFailed: return "file failed";
    case HttpError::BodyTooLarge: return "body too large";
    case HttpError::Other: return "other";
    }
    // Reached only by a value outside the enumerators, so callers get a text even then.
    return "other";
}

// Scans in order, so of two headers with the same name the first wins. The pointer leads into
// `headers` and is valid only while that entry stays in place.
const std::string* HttpResponse::Header(std::string_view name) const {
    auto same = [&](const std::string& candidate) {
        return candidate.size() == name.size() &&
               std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                   // tolower is undefined for negative values, which a plain char above 127 may
                   // have.
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return &value;
    return nullptr;
}

}  // namespace Engine::Net
