#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

// A named thread running posted jobs in order. Destruction finishes the jobs
// already posted, then joins. A throwing job is logged; the thread goes on.
class WorkerThread {
public:
    explicit WorkerThread(std::string name);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    const std::string& name() const { return name_; }
    void Post(std::function<void()> job);
    bool IsCurrentThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    // Blocks until every job posted so far, and any job those post, has run.
    // Refused on the worker itself, where it could never return.
    void WaitUntilIdle();

private:
    void Run();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool running_ = false;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Engine
