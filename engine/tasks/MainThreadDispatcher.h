#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Queue of callbacks any thread may post, run on the main thread once per
// frame (World::Step phase 5). A throwing callback is logged and the others
// still run. The main thread is the thread that created the dispatcher.
class MainThreadDispatcher {
public:
    MainThreadDispatcher();

    void Post(std::function<void()> fn);
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Runs what was queued before the call; callbacks posted meanwhile wait
    // for the next drain. Returns how many ran.
    std::size_t Drain();
    std::size_t PendingCount() const;

private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
    std::atomic<bool> hasWork_{false};
};

}  // namespace Engine
