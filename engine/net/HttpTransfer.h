#pragma once
#include <atomic>

namespace Engine::Net {

// Handle of one request or download; any thread may cancel it. A cancelled
// transfer still completes once, with HttpError::Cancelled (unless it had
// already finished).
class HttpTransfer {
public:
    void Cancel() { cancelRequested_.store(true); }
    bool CancelRequested() const { return cancelRequested_.load(); }
    // True once the outcome is known (its callback may still be on its way).
    bool Finished() const { return finished_.load(); }

private:
    friend class HttpClient;
    std::atomic<bool> cancelRequested_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace Engine::Net
