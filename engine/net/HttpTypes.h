#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {

enum class HttpError {
    None,
    BadRequest,        // malformed address, refused scheme or header
    ConnectionFailed,  // no route, refused, reset
    Timeout,           // connect or total time-out, or a stalled download
    Cancelled,
    TooManyRedirects,
    TlsFailure,        // certificate or handshake refused
    HttpStatus,        // a download answered with a status outside 200-299
    DiskFull,
    FileFailed,        // the download's file could not be written
    BodyTooLarge,      // the answer's body passed the request's limit
    Other,
};

const char* HttpErrorName(HttpError error);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;  // http or https only
    HttpHeaders headers;
    std::string body;
    std::string contentType;  // sent as Content-Type when not empty
    int connectTimeoutMs = 10000;
    int timeoutMs = 10000;  // the whole exchange; 0 for none
    bool followRedirects = true;
    int maxRedirects = 10;
    bool automaticDecompression = true;  // accept gzip/deflate and hand out the plain body
    std::size_t maxBodyBytes = 0;        // the most body kept (after decompression); 0 for no limit
};

struct HttpResponse {
    long status = 0;  // 0 when no answer arrived
    std::string body;
    std::string contentType;
    HttpHeaders headers;  // of the last answer, names as sent
    std::string effectiveUrl;
    HttpError error = HttpError::None;
    std::string errorMessage;

    // An answer arrived with a 2xx status.
    bool Ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    const std::string* Header(std::string_view name) const;  // case-insensitive
};

struct DownloadRequest {
    std::string url;
    std::filesystem::path destination;  // replaced only when the download succeeds
    HttpHeaders headers;
    int connectTimeoutMs = 10000;
    int stallTimeoutMs = 60000;  // fails when no byte arrives for this long
    bool followRedirects = true;
    int maxRedirects = 10;
};

struct DownloadProgress {
    std::uint64_t received = 0;
    std::int64_t total = -1;  // -1 while unknown

    float Fraction() const { return total > 0 ? static_cast<float>(static_cast<double>(received) / static_cast<double>(total)) : 0.0f; }
};

struct DownloadResult {
    long status = 0;
    std::string contentType;
    std::uint64_t bytes = 0;
    HttpError error = HttpError::None;
    std::string errorMessage;

    bool Ok() const { return error == HttpError::None; }
};

}  // namespace Engine::Net
