/*
 * Starts downloads on one shared HTTP client and turns its callbacks into a busy flag, a last
 * status and percentage reports. The lock guards the transfer handle that CancelAsync uses, while
 * the flags are atomics because the network thread writes them.
 */
#include "framework/modules/foundation/CoreWebClient.h"

#include <algorithm>
#include <utility>

namespace Lumora::Web {

Engine::Net::HttpClient& CoreWebClient::Transport() {
    // Handlers run on the network thread itself; whoever needs the main thread hands over.
    static Engine::Net::HttpClient client([](std::function<void()> fn) { fn(); });
    return client;
}

void CoreWebClient::DownloadFileAsync(const std::string& url, const std::filesystem::path& destination,
                                      ProgressHandler progress, CompletedHandler completed) {
    Engine::Net::DownloadRequest request;
    request.url = url;
    request.destination = destination;
    // A time-out of zero or less becomes 1 ms.
    request.connectTimeoutMs = std::max(timeout, 1);
    request.stallTimeoutMs = std::max(timeout, 1);
    busy_->store(true);
    lastStatus_->store(0);
    auto transfer = Transport().Download(
        std::move(request),
        [progress = std::move(progress)](const Engine::Net::DownloadProgress& p) {
            if (!progress || p.total <= 0) return;
            // Multiplied before dividing to keep the integer percentage: 512 of 2048 bytes gives
            // 51200 / 2048 = 25.
            progress(static_cast<std::int32_t>(p.received * 100 / static_cast<std::uint64_t>(p.total)));
        },
        [busy = busy_, status = lastStatus_, completed = std::move(completed)](const Engine::Net::DownloadResult& r) {
            status->store(r.status);
            busy->store(false);
            if (completed) completed(r);
        });
    std::lock_guard lock(mutex_);
    transfer_ = std::move(transfer);
}

void CoreWebClient::CancelAsync() {
    std::lock_guard lock(mutex_);
    if (transfer_) transfer_->Cancel();
}

std::int32_t CoreWebClient::StatusCode() const {
    const long status = lastStatus_->load();
    return status == 0 ? 400 : static_cast<std::int32_t>(status);
}

}  // namespace Lumora::Web
