#pragma once
#include <atomic>
#include <functional>
#include <future>
#include <source_location>
#include <string>
#include <thread>

namespace Lumora::Utility {

// A started worker thread. Join it, or let it go: dropping the handle detaches it.
class RunningThread {
public:
    RunningThread() = default;
    explicit RunningThread(std::thread thread) : thread_(std::move(thread)) {}
    RunningThread(RunningThread&&) noexcept = default;
    RunningThread& operator=(RunningThread&& other) noexcept;
    ~RunningThread();
    bool Joinable() const { return thread_.joinable(); }
    void Join();

private:
    std::thread thread_;
};

// Which thread is the main one, and the hand-off of callbacks to it: any
// thread queues, the engine-event host drains once per frame on the main thread.
class ThreadUtility {
public:
    // Start-up hook after the first scene has loaded: the calling thread is the main thread.
    static void SetMainThreadId();
    static bool IsMainThread();

    // On the main thread runs the callback at once; elsewhere queues it for
    // the next drain. Warns on the main thread while nothing has ever drained.
    static void ExecuteOnMainThread(std::function<void()> callback);
    // Main thread, once per frame: runs what was queued before the call, in
    // order. A callback that throws is logged and the others still run; one
    // queued meanwhile waits for the next drain.
    static void InvokeAwaitingCallbacks();
    // Any thread; lock-free. (There is no removal: a callback has no identity to remove by.)
    static void AddAwaitingCallback(std::function<void()> callback);
    static bool WasDispatched() { return wasDispatched_.load(); }

    // Runs the method on a new thread named after it (by default the calling
    // method's name), logging start and result; the callback runs last, on that thread.
    static RunningThread RunMethodInThread(std::function<void()> targetMethod, std::function<void()> callback = {},
                                           std::string name = {},
                                           std::source_location caller = std::source_location::current());
    // The same for a method that starts asynchronous work; its future is awaited on the thread.
    static RunningThread RunMethodInThreadAsync(std::function<std::future<void>()> targetMethod,
                                                std::function<void()> callback = {}, std::string name = {},
                                                std::source_location caller = std::source_location::current());

    // Forgets the main thread, the queue and the dispatch flag (for a fresh world).
    static void Reset();

private:
    struct Node {
        std::function<void()> callback;
        Node* next = nullptr;
    };
    static void RunWorker(const std::string& name, const std::function<void()>& body, const std::function<void()>& callback);
    static std::string NameOf(std::string name, const std::source_location& caller);

    static std::atomic<std::thread::id> mainThreadId_;
    static std::atomic<Node*> awaitingCallbacks_;
    static std::atomic<bool> wasDispatched_;
};

}  // namespace Lumora::Utility
