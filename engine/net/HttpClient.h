#pragma once
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpTypes.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Net {

// HTTP requests and file downloads over libcurl, run by one network thread of
// the client (all transfers in parallel). TLS certificates are always
// verified. Progress and completion are handed to `postToMainThread` (the
// world's main-thread dispatcher), so callbacks run on the main thread in the
// order raised; each transfer completes exactly once.
//
// Downloads go to "<destination>.part-<random>" and are renamed onto the
// destination only on success; any failure removes the partial file.
//
// Destroying the client aborts what is still running, without callbacks.
class HttpClient {
public:
    using Post = std::function<void(std::function<void()>)>;
    using ResponseHandler = std::function<void(const HttpResponse&)>;
    using ProgressHandler = std::function<void(const DownloadProgress&)>;
    using DownloadHandler = std::function<void(const DownloadResult&)>;

    explicit HttpClient(Post postToMainThread);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpTransfer> Send(HttpRequest request, ResponseHandler done);
    std::shared_ptr<HttpTransfer> Download(DownloadRequest request, ProgressHandler progress, DownloadHandler done);

    struct Job;  // one transfer as the network thread runs it

private:
    void Start(std::unique_ptr<Job> job);
    void Run();
    void Finish(Job& job, int curlCode);

    Post post_;
    void* multi_ = nullptr;  // CURLM*
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> incoming_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Job>> active_;  // network thread only
    std::thread thread_;
};

}  // namespace Engine::Net
