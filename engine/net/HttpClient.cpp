/*
 * Runs requests and downloads on one worker thread over libcurl's multi interface and hands the
 * results back through post_. Send and Download build a Job on the calling thread, and Start
 * queues it in incoming_ under mutex_. Run moves it to active_, drives the transfers and passes
 * those that complete, stall or are cancelled to Finish, while curl's callbacks fill the Job as
 * data arrives. User handlers are not called on the worker itself but wrapped in closures for
 * post_. Jobs still open at destruction are dropped without a callback.
 */
#include "engine/net/HttpClient.h"

#include "engine/log/Log.h"
#include "engine/storage/FileUtility.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>

namespace Engine::Net {

using Clock = std::chrono::steady_clock;

// What one transfer owns, from the curl handle to its partial file. Curl holds pointers to the job
// and its error buffer, so a job lives behind a unique_ptr and must keep its address while the
// transfer exists.
struct HttpClient::Job {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::shared_ptr<HttpTransfer> handle = std::make_shared<HttpTransfer>();
    // Borrowed from the client, whose destructor joins the worker, and with it ends the jobs,
    // before post_ goes.
    const Post* post = nullptr;
    // Renewed when the worker takes the job and whenever header or body data arrives; Run measures
    // a download's stall from here.
    Clock::time_point lastActivity = Clock::now();

    bool isDownload = false;
    ResponseHandler onResponse;
    HttpResponse response;
    std::size_t maxBodyBytes = 0;

    ProgressHandler onProgress;
    DownloadHandler onDownload;
    DownloadResult download;
    std::filesystem::path destination;
    std::filesystem::path partPath;
    std::FILE* file = nullptr;
    // What the write callback stopped the transfer for (the file, or the body limit).
    HttpError fileError = HttpError::None;
    std::string fileErrorMessage;
    std::chrono::milliseconds stallTimeout{0};
    // Starts at -1 so that step 0 counts as a change and is reported.
    int lastPermille = -1;

    // Finish empties partPath once the file is moved or removed, so a file is deleted here just
    // for a download that was abandoned. The easy handle must already be off the multi handle, and
    // the header list goes after the handle that refers to it.
    ~Job() {
        if (file) std::fclose(file);
        if (!partPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(partPath, ec);
        }
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

namespace {

// The range test refuses spaces, control characters and non-ASCII bytes, the last whether char is
// signed (negative) or not (above 127).
bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c > 32 && c < 127 && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' && c != '"';
    });
}

// A line break inside a value would end the header and turn the rest into another one; a zero byte
// would cut the text short when it is passed on as a C string.
bool IsHeaderValue(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// A write error has no case and falls to Other; Finish prefers the cause the write callback
// recorded.
HttpError MapCurl(CURLcode code) {
    switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return HttpError::ConnectionFailed;
    case CURLE_TOO_MANY_REDIRECTS: return HttpError::TooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR: return HttpError::TlsFailure;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::BadRequest;
    case CURLE_ABORTED_BY_CALLBACK: return HttpError::Cancelled;
    default: return HttpError::Other;
    }
}

// Gives a name ending such as ".part-3fa09c1e", so that two downloads to one destination are very
// unlikely to share a partial file.
std::string PartPathSuffix() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string suffix = ".part-";
    for (int i = 0; i < 8; ++i) suffix += kDigits[device() % 16];
    return suffix;
}

// Stays 0 when no answer has been received, for example after a failed connection.
long ResponseCode(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::string ContentType(CURL* easy) {
    char* type = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
    return type ? type : "";
}

// Runs on the worker and posts copies of the handler and the numbers, so the closure may run after
// the job is gone. The final call uses the received bytes as the total, which completes the count
// even when the server gave no length.
void ReportProgress(HttpClient::Job& job, bool final) {
    if (!job.onProgress) return;
    curl_off_t length = -1;
    curl_easy_getinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    DownloadProgress progress{job.download.bytes, final ? static_cast<std::int64_t>(job.download.bytes)
                                                        : static_cast<std::int64_t>(length)};
    // One report per thousandth when the size is known, per 64 KB otherwise.
    int permille = progress.total > 0 ? static_cast<int>(progress.received * 1000 / static_cast<std::uint64_t>(progress.total))
                                      : static_cast<int>(progress.received / 65536);
    // 5,000 of 20,000 bytes is step 250; further data that leaves the step at 250 posts nothing,
    // which keeps small network pieces from flooding the main thread.
    if (permille == job.lastPermille) return;
    job.lastPermille = permille;
    (*job.post)([handler = job.onProgress, progress] { handler(progress); });
}

// Curl ends the transfer with a write error when the returned count differs from the length it
// offered. The failure paths therefore record their cause in fileError and return 0, and Finish
// reports that cause.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& job = *static_cast<HttpClient::Job*>(user);
    const std::size_t length = size * count;
    job.lastActivity = Clock::now();
    if (!job.isDownload) {
        // A limit of 0 means none. The test comes before the append, so the body never grows past
        // the limit: 900 bytes held plus 200 new ones against 1,000 stops here with 900.
        if (job.maxBodyBytes > 0 && job.response.body.size() + length > job.maxBodyBytes) {
            // Stops the transfer: a compressed answer can unpack to far more than was sent.
            job.fileError = HttpError::BodyTooLarge;
            job.fileErrorMessage = "the answer's body is larger than " + std::to_string(job.maxBodyBytes) + " bytes";
            return 0;
        }
        job.response.body.append(data, length);
        return length;
    }
    long status = ResponseCode(job.easy);
    // Claiming the full length lets the transfer run to its normal end, where Finish turns the
    // status into an HttpStatus error.
    if (status < 200 || status >= 300) return length;  // an error page never reaches the disk
    // The file is created with the first body bytes of a successful answer, so a failed connection
    // or an error page creates none.
    if (!job.file) {
        auto folder = job.destination.parent_path();
        if (!folder.empty()) {
            if (auto made = FileUtility::CreateDirectory(folder); !made) {
                job.fileError = made.error == FileError::DiskFull ? HttpError::DiskFull : HttpError::FileFailed;
                job.fileErrorMessage = made.message;
                return 0;
            }
        }
        job.file = std::fopen(job.partPath.c_str(), "wb");
        if (!job.file) {
            job.fileError = FileUtility::ErrorFromErrno(errno) == FileError::DiskFull ? HttpError::DiskFull
                                                                                     : HttpError::FileFailed;
            job.fileErrorMessage = "cannot create " + job.partPath.string();
            return 0;
        }
    }
    if (std::fwrite(data, 1, length, job.file) != length) {
        job.fileError = errno == ENOSPC || errno == EDQUOT ? HttpError::DiskFull : HttpError::FileFailed;
        job.fileErrorMessage = "cannot write " + job.partPath.string();
        return 0;
    }
    job.download.bytes += length;
    ReportProgress(job, false);
    return length;
}

// Curl delivers one complete header line per call, status line and closing blank line included.
// The text is not zero-terminated, so length alone marks its end.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& job = *static_cast<HttpClient::Job*>(user);
    const std::size_t length = size * count;
    job.lastActivity = Clock::now();
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        job.response.headers.clear();  // a new answer (after a redirect or 100 Continue)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splitting at the first colon keeps later ones in the value, as in a time of day.
        // Repeated names stay as separate entries in the order received.
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        job.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return length;
}

// Common options; false (with the reason) for input that must not reach the wire.
bool Configure(HttpClient::Job& job, const std::string& url, const HttpHeaders& headers, int connectTimeoutMs,
               bool followRedirects, int maxRedirects, std::string& reason) {
    // A refusal leaves the job unstarted; its destructor frees the header entries gathered so far.
    for (const auto& [name, value] : headers) {
        if (!IsToken(name) || !IsHeaderValue(value)) {
            reason = "refused header \"" + name + "\"";
            return false;
        }
        // Curl copies the string into the list, so the temporary may go at once.
        job.headerList = curl_slist_append(job.headerList, (name + ": " + value).c_str());
    }
    CURL* e = job.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Limits both the first address and redirect targets to HTTP and HTTPS; a redirect cannot lead
    // to a local file or another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, since signals affect the whole process and
    // transfers run beside other threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A name lookup still running when the client goes is left to finish on
    // its own: joining it held the runner's exit for the resolver's time-out.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The option above checks the certificate's chain; 2 here also requires the certificate to
    // match the host name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Negative values become 0, which curl takes as its own default connect time-out, not as no
    // limit.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(connectTimeoutMs, 0)));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headerList);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
    return true;
}

// The buffer starts zeroed, so an empty one means curl left no detail and the general text for the
// code serves instead.
std::string CurlMessage(const HttpClient::Job& job, CURLcode code) {
    return job.errorBuffer[0] ? std::string(job.errorBuffer) : std::string(curl_easy_strerror(code));
}

}  // namespace

// The thread starts last because Run uses multi_ and post_, which must be ready by then. Global
// initialisation is paired with the cleanup in the destructor.
HttpClient::HttpClient(Post postToMainThread) : post_(std::move(postToMainThread)) {
    if (!post_) throw std::invalid_argument("HttpClient needs a way to reach the main thread");
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

// Sets the flag under the mutex so the worker cannot miss it between testing and sleeping. Both
// wake-ups are needed: an idle worker waits on wake_, a busy one in curl_multi_poll. The multi
// handle may be freed only after the join, as Run uses it to the end.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request, ResponseHandler done) {
    auto job = std::make_unique<Job>();
    job->post = &post_;
    job->onResponse = std::move(done);
    job->maxBodyBytes = request.maxBodyBytes;
    job->easy = curl_easy_init();
    // Taken before the job moves into Start, after which the worker may finish and free the job at
    // any moment.
    auto handle = job->handle;
    std::string reason;
    HttpHeaders headers = request.headers;
    if (!request.contentType.empty()) headers.emplace_back("Content-Type", request.contentType);
    bool ok = job->easy && IsToken(request.method);
    if (!ok) reason = "refused method \"" + request.method + "\"";
    ok = ok && Configure(*job, request.url, headers, request.connectTimeoutMs, request.followRedirects,
                         request.maxRedirects, reason);
    // Refusals reach the handler through post_ like other results, not from inside this call; the
    // returned handle already reads as finished.
    if (!ok) {
        handle->finished_ = true;
        HttpResponse failed;
        failed.error = HttpError::BadRequest;
        failed.errorMessage = reason;
        post_([handler = std::move(job->onResponse), failed] {
            if (handler) handler(failed);
        });
        return handle;
    }
    CURL* e = job->easy;
    // Covers the whole transfer, unlike the connect time-out; 0 means no limit to curl.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(request.timeoutMs, 0)));
    if (request.automaticDecompression) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (request.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // Setting post fields makes curl send a POST, so for a method such as PUT this replaces
        // the word on the request line while the body travels the same way.
        if (request.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST" || !request.body.empty()) {
            // The size must be set before the body: the next option copies at once, and without a
            // size it would stop at the first zero byte. That copy also lets the request go when
            // Send returns.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
    }
    Start(std::move(job));
    return handle;
}

std::shared_ptr<HttpTransfer> HttpClient::Download(DownloadRequest request, ProgressHandler progress,
                                                   DownloadHandler done) {
    auto job = std::make_unique<Job>();
    job->post = &post_;
    job->isDownload = true;
    job->onProgress = std::move(progress);
    job->onDownload = std::move(done);
    job->destination = request.destination;
    // Downloads get no overall time-out: a large one may run as long as data keeps arriving.
    // Values below 1 are raised to 1 ms.
    job->stallTimeout = std::chrono::milliseconds(std::max(request.stallTimeoutMs, 1));
    job->easy = curl_easy_init();
    auto handle = job->handle;
    std::string reason;
    bool ok = job->easy && !request.destination.empty() && request.destination.has_filename();
    if (!ok) reason = "a download needs a destination file";
    ok = ok && Configure(*job, request.url, request.headers, request.connectTimeoutMs, request.followRedirects,
                         request.maxRedirects, reason);
    if (!ok) {
        handle->finished_ = true;
        DownloadResult failed;
        failed.error = HttpError::BadRequest;
        failed.errorMessage = reason;
        post_([handler = std::move(job->onDownload), failed] {
            if (handler) handler(failed);
        });
        return handle;
    }
    // Set after the checks, so a refused job has no file to remove. The suffix goes onto the full
    // path, keeping the partial file in the destination's folder, where the later rename needs no
    // copying between file systems.
    job->partPath = request.destination;
    job->partPath += PartPathSuffix();
    Start(std::move(job));
    return handle;
}

void HttpClient::Start(std::unique_ptr<Job> job) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(job));
    }
    // The worker may be in either wait, so both are woken; curl_multi_wakeup is made to be called
    // from another thread.
    wake_.notify_all();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Sleeps just when no transfer is running; otherwise curl must be driven on, and new
            // jobs are picked up in passing.
            if (active_.empty()) wake_.wait(lock, [&] { return stopping_ || !incoming_.empty(); });
            if (stopping_) break;
            while (!incoming_.empty()) {
                auto job = std::move(incoming_.front());
                incoming_.pop_front();
                // Restarts the clock so time spent in the queue does not count as a stall.
                job->lastActivity = Clock::now();
                curl_multi_add_handle(multi, job->easy);
                active_.push_back(std::move(job));
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = std::find_if(active_.begin(), active_.end(),
                                      [&](const auto& job) { return job->easy == message->easy_handle; });
            if (found == active_.end()) continue;
            // The message is no longer valid once Finish takes the handle off, so its result is
            // passed by value and the message is not read again.
            Finish(**found, message->data.result);
            active_.erase(found);
        }
        const auto now = Clock::now();
        // Comes after the completed transfers are handled, so one that ended in this round reports
        // its own result even if a cancel was requested meanwhile.
        for (auto it = active_.begin(); it != active_.end();) {
            Job& job = **it;
            bool cancelled = job.handle->CancelRequested();
            bool stalled = job.isDownload && now - job.lastActivity > job.stallTimeout;
            if (cancelled || stalled) {
                // A transfer both cancelled and stalled is reported as cancelled.
                Finish(job, cancelled ? -1 : -2);
                it = active_.erase(it);
            } else {
                ++it;
            }
        }
        // Returns early on network activity or a wake-up; the 20 ms cap bounds how late a cancel
        // request or a stall is noticed.
        if (!active_.empty()) curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
    // Shutting down: abort the rest without callbacks (their partial files go with them).
    for (auto& job : active_) curl_multi_remove_handle(multi, job->easy);
    // Destroys the jobs, which clean up their easy handles, so those had to leave the multi handle
    // first.
    active_.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

// curlCode -1: cancelled, -2: stalled; otherwise the transfer's CURLcode.
void HttpClient::Finish(Job& job, int curlCode) {
    // The handle must be off the multi handle before the job is destroyed; its status, type and
    // address can still be queried below.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), job.easy);
    HttpError error = HttpError::None;
    std::string message;
    if (curlCode == -1) {
        error = HttpError::Cancelled;
        message = "cancelled";
    } else if (curlCode == -2) {
        error = HttpError::Timeout;
        message = "no data for " + std::to_string(job.stallTimeout.count()) + " ms";
    } else if (curlCode != CURLE_OK) {
        auto code = static_cast<CURLcode>(curlCode);
        // When a callback stopped the transfer, curl's code says no more than write error, so the
        // recorded cause takes precedence.
        error = job.fileError != HttpError::None ? job.fileError : MapCurl(code);
        message = job.fileError != HttpError::None ? job.fileErrorMessage : CurlMessage(job, code);
    }
    const long status = ResponseCode(job.easy);
    // Set before the result is posted, so a handler finds its transfer already finished.
    job.handle->finished_ = true;

    if (!job.isDownload) {
        job.response.status = status;
        job.response.contentType = ContentType(job.easy);
        char* url = nullptr;
        curl_easy_getinfo(job.easy, CURLINFO_EFFECTIVE_URL, &url);
        job.response.effectiveUrl = url ? url : "";
        job.response.error = error;
        job.response.errorMessage = std::move(message);
        // A failed request delivers no partial body, though the status and headers received so far
        // remain.
        if (error != HttpError::None) job.response.body.clear();
        post_([handler = std::move(job.onResponse), response = std::move(job.response)] {
            if (handler) handler(response);
        });
        return;
    }

    auto& result = job.download;
    result.status = status;
    result.contentType = ContentType(job.easy);
    if (job.file) {
        // Closing flushes buffered data, so a full disk may first show here, after every fwrite
        // succeeded. An earlier error is kept as the cause, and the pointer is cleared either way
        // because the stream is gone.
        if (std::fclose(job.file) != 0 && error == HttpError::None) {
            error = errno == ENOSPC ? HttpError::DiskFull : HttpError::FileFailed;
            message = "cannot write " + job.partPath.string();
        }
        job.file = nullptr;
    }
    // Anything outside 200 to 299 is a failure here, including a redirect that was not followed;
    // an earlier error is not overwritten.
    if (error == HttpError::None && (status < 200 || status >= 300)) {
        error = HttpError::HttpStatus;
        message = "the server answered " + std::to_string(status);
    }
    if (error == HttpError::None) {
        std::error_code ec;
        if (result.bytes == 0) {  // an empty body still makes a file
            if (auto made = FileUtility::WriteBytes(job.partPath, {}); !made) ec = std::make_error_code(std::errc::io_error);
        }
        // The destination is touched at this point and not before, so a failed transfer leaves an
        // existing file there as it was.
        if (!ec) std::filesystem::rename(job.partPath, job.destination, ec);
        if (ec) {
            error = FileUtility::ErrorFromErrno(ec.value()) == FileError::DiskFull ? HttpError::DiskFull
                                                                                  : HttpError::FileFailed;
            message = "cannot move the download onto " + job.destination.string() + ": " + ec.message();
        } else {
            job.partPath.clear();  // nothing left to remove
            // Posted after the move and before the result, so the last progress report precedes
            // the completion handler in posting order.
            ReportProgress(job, true);
        }
    }
    if (error != HttpError::None) {
        result.bytes = 0;
        std::error_code ec;  // gone before anyone hears of the failure
        std::filesystem::remove(job.partPath, ec);
        // Emptied so that the job's destructor does not try the removal again.
        job.partPath.clear();
    }
    result.error = error;
    result.errorMessage = std::move(message);
    post_([handler = std::move(job.onDownload), result] {
        if (handler) handler(result);
    });
}

}  // namespace Engine::Net
