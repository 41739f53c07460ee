/*
 * Hands callbacks to the main thread through a lock-free linked stack and starts worker threads
 * that log how they ended. Producers push nodes onto one shared atomic head; the drain detaches
 * the whole chain at once, restores queue order and frees each node after its callback. The drain
 * also raises the flag that silences the warning about a dispatcher that has never run. Both ways
 * of starting a thread settle its name on the calling thread, then share one worker routine.
 * SetMainThreadId has to come first, since until then no thread counts as the main one.
 */
#include "framework/modules/foundation/ThreadUtility.h"

#include <pthread.h>

#include <exception>

#include "engine/tasks/CancellationToken.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/LogCategories.h"

namespace Lumora::Utility {

// The default id equals that of no running thread, so before start-up ExecuteOnMainThread queues
// everything.
std::atomic<std::thread::id> ThreadUtility::mainThreadId_{};
std::atomic<ThreadUtility::Node*> ThreadUtility::awaitingCallbacks_{nullptr};
std::atomic<bool> ThreadUtility::wasDispatched_{false};

// Assigning over a std::thread that is still joinable calls std::terminate, so the old thread is
// detached first. The self-check keeps a self-assignment from detaching the handle's own thread.
RunningThread& RunningThread::operator=(RunningThread&& other) noexcept {
    if (this != &other) {
        if (thread_.joinable()) thread_.detach();
        thread_ = std::move(other.thread_);
    }
    return *this;
}

RunningThread::~RunningThread() {
    if (thread_.joinable()) thread_.detach();
}

// Does nothing on an empty handle or after an earlier join, where std::thread::join would throw.
void RunningThread::Join() {
    if (thread_.joinable()) thread_.join();
}

void ThreadUtility::SetMainThreadId() { mainThreadId_.store(std::this_thread::get_id()); }

bool ThreadUtility::IsMainThread() { return mainThreadId_.load() == std::this_thread::get_id(); }

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback) {
    if (!callback) return;
    const bool main = IsMainThread();
    if (!wasDispatched_.load() && main) {
        Log::Warning("Main thread dispatcher has never run. Call ThreadUtility.InvokeAwaitingCallbacks every frame or "
                     "install the engine host service.");
    }
    if (main) callback();
    else AddAwaitingCallback(std::move(callback));
}

void ThreadUtility::AddAwaitingCallback(std::function<void()> callback) {
    if (!callback) return;
    Node* node = new Node{std::move(callback), awaitingCallbacks_.load(std::memory_order_relaxed)};
    // A failed exchange writes the current head into node->next, so the empty loop body retries
    // with a fresh link. The release order publishes the node's contents to the acquire exchange
    // in the drain.
    while (!awaitingCallbacks_.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_relaxed)) {
    }
}

void ThreadUtility::InvokeAwaitingCallbacks() {
    wasDispatched_.store(true);
    Node* list = awaitingCallbacks_.exchange(nullptr, std::memory_order_acquire);
    // Pushed newest first: reverse into queue order.
    Node* ordered = nullptr;
    // Callbacks queued as A, B, C arrive linked C, B, A and leave this loop as A, B, C.
    while (list != nullptr) {
        Node* next = list->next;
        list->next = ordered;
        ordered = list;
        list = next;
    }
    while (ordered != nullptr) {
        Node* node = ordered;
        ordered = node->next;
        try {
            node->callback();
        } catch (const std::exception& error) {
            Log::ErrorFormat("Exception in a main-thread callback:\n{0}", std::string(error.what()));
        } catch (...) {
            Log::Error("Exception in a main-thread callback: unknown error");
        }
        delete node;
    }
}

// Callbacks still waiting are freed without being run.
void ThreadUtility::Reset() {
    mainThreadId_.store(std::thread::id{});
    wasDispatched_.store(false);
    Node* list = awaitingCallbacks_.exchange(nullptr);
    while (list != nullptr) {
        Node* next = list->next;
        delete list;
        list = next;
    }
}

std::string ThreadUtility::NameOf(std::string name, const std::source_location& caller) {
    if (!name.empty()) return name;
    std::string qualified = FilteredLogger::LogCategories::QualifiedMethodName(caller.function_name());
    if (qualified.empty()) return "Thread";
    // Keeps what follows the last dot: "Scene.Loader.Load" gives "Load". With no dot, rfind
    // returns npos and adding 1 wraps to 0, so the whole name is kept.
    return qualified.substr(qualified.rfind('.') + 1);
}

void ThreadUtility::RunWorker(const std::string& name, const std::function<void()>& body,
                              const std::function<void()>& callback) {
    // Linux allows 15 characters in a thread name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    Log::InfoFormat("[Thread / {0}] Started", name);
    std::string result = "Success";
    try {
        body();
    } catch (const Engine::OperationCanceledException&) {
        // Caught ahead of the general handlers, so a cancellation shows up in the result line
        // without an error entry.
        result = "Async task cancelled.";
    } catch (const std::exception& error) {
        result = "Unexpected error";
        Log::ErrorFormat("Exception while executing thread:\n{0}", std::string(error.what()));
    } catch (...) {
        result = "Unexpected error";
        Log::ErrorFormat("Exception while executing thread:\n{0}", std::string("unknown error"));
    }
    Log::InfoFormat("[Thread / {0}] Result: {1}", name, result);
    // Runs whatever the result was, so it also follows a cancelled or failed body.
    if (callback) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::ErrorFormat("Exception in the callback of thread {0}:\n{1}", name, std::string(error.what()));
        }
    }
}

RunningThread ThreadUtility::RunMethodInThread(std::function<void()> targetMethod, std::function<void()> callback,
                                               std::string name, std::source_location caller) {
    if (!targetMethod) {
        Log::Error("Target method passed to the thread is null");
        return {};
    }
    name = NameOf(std::move(name), caller);
    return RunningThread(std::thread([name, target = std::move(targetMethod), callback = std::move(callback)] {
        RunWorker(name, target, callback);
    }));
}

RunningThread ThreadUtility::RunMethodInThreadAsync(std::function<std::future<void>()> targetMethod,
                                                    std::function<void()> callback, std::string name,
                                                    std::source_location caller) {
    if (!targetMethod) {
        Log::Error("Target method passed to the thread is null");
        return {};
    }
    name = NameOf(std::move(name), caller);
    return RunningThread(std::thread([name, target = std::move(targetMethod), callback = std::move(callback)] {
        // The method itself is called on the worker, and get() blocks there until the work ends.
        // An exception stored in the future is rethrown by get() and so reaches RunWorker's
        // handlers.
        RunWorker(name, [&] { target().get(); }, callback);
    }));
}

}  // namespace Lumora::Utility
