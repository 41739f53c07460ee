/*
 * Runs posted jobs one at a time on a single thread. Post queues a job under mutex_ and signals
 * wake_; Run takes it out and calls it, and signals idle_ whenever it finds the queue empty.
 * jobs_, running_ and stopping_ are shared between threads and are touched only under mutex_.
 */
#include "engine/tasks/WorkerThread.h"

#include <pthread.h>

#include <stdexcept>

#include "engine/log/Log.h"

namespace Engine {

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)) {
    // Started in the body, when the members Run uses are already constructed.
    thread_ = std::thread([this] {
        // Linux limits thread names to 15 characters.
        pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
        Run();
    });
}

WorkerThread::~WorkerThread() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(std::function<void()> job) {
    if (!job) throw std::invalid_argument("WorkerThread::Post: the job is empty");
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerThread::WaitUntilIdle() {
    // The calling job itself keeps running_ true, so the wait would never end.
    if (IsCurrentThread()) throw std::logic_error("WorkerThread::WaitUntilIdle: called on worker '" + name_ + "' itself");
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void WorkerThread::Run() {
    for (;;) {
        // Local to one round, so a finished job and its captures are destroyed before running_
        // goes back to false.
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            running_ = false;
            if (jobs_.empty()) idle_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone does not end the loop: an empty queue here means stopping_ is set and
            // the remaining jobs have run.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so WaitUntilIdle cannot see an empty queue while
            // the job is still to run.
            running_ = true;
        }
        try {
            // Called without the lock, so a job may itself call Post.
            job();
        } catch (const std::exception& e) {
            Log::Error("A job on worker '" + name_ + "' threw: " + e.what());
        } catch (...) {
            Log::Error("A job on worker '" + name_ + "' threw an unknown exception");
        }
    }
}

}  // namespace Engine
