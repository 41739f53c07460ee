#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/HttpClient.h"

namespace Lumora::Web {

// The framework's web client over the engine's HTTP client: one transfer at
// a time, the client's time-out for connecting and for a stalled transfer,
// and the status of the last answer. Handlers run on the transport's thread.
class CoreWebClient {
public:
    static constexpr std::int32_t DefaultTimeoutMs = 60000;
    using ProgressHandler = std::function<void(std::int32_t percentage)>;
    using CompletedHandler = std::function<void(const Engine::Net::DownloadResult&)>;

    std::int32_t timeout = DefaultTimeoutMs;

    void DownloadFileAsync(const std::string& url, const std::filesystem::path& destination, ProgressHandler progress,
                           CompletedHandler completed);
    void CancelAsync();
    bool IsBusy() const { return busy_->load(); }
    // The HTTP status of the last answer; 400 when none arrived.
    std::int32_t StatusCode() const;

    // The process's transport: one network thread for every framework transfer.
    static Engine::Net::HttpClient& Transport();

private:
    std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<long>> lastStatus_ = std::make_shared<std::atomic<long>>(0);
    std::mutex mutex_;
    std::shared_ptr<Engine::Net::HttpTransfer> transfer_;
};

}  // namespace Lumora::Web
