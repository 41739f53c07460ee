/*
 * Tests the helpers that move work between threads, and the path values cached for use off the
 * main thread. Callbacks given on the main thread run at once, worker threads log their start and
 * result and then call back, and the cached values can be read from any thread. ThreadUtility
 * keeps its state in statics, so the fixture resets it before and after each test.
 */
#include "framework/modules/foundation/ThreadUtility.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/storage/ApplicationPaths.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/Application.h"

namespace {

using Lumora::Utility::ThreadUtility;

class ThreadUtilityTest : public ::testing::Test {
protected:
    ThreadUtilityTest() {
        ThreadUtility::Reset();
        ThreadUtility::SetMainThreadId();
    }
    ~ThreadUtilityTest() override { ThreadUtility::Reset(); }
    Engine::Testing::LogCapture log;
};

TEST_F(ThreadUtilityTest, OnTheMainThreadACallbackRunsAtOnceWarningUntilTheFirstDrain) {
    int ran = 0;
    ThreadUtility::ExecuteOnMainThread([&] { ++ran; });
    ThreadUtility::ExecuteOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // Both calls ran, but nothing has drained the queue yet, so each one warned. After the first
    // drain the count stays at 2 although a third callback runs.
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "ThreadUtility.InvokeAwaitingCallbacks"), 2u);
    ThreadUtility::InvokeAwaitingCallbacks();
    ThreadUtility::ExecuteOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, "ThreadUtility.InvokeAwaitingCallbacks"), 2u);
    // A null callback must be accepted without a crash; there is no result to check.
    ThreadUtility::ExecuteOnMainThread(nullptr);
    std::thread([] { EXPECT_FALSE(ThreadUtility::IsMainThread()); }).join();
}

TEST_F(ThreadUtilityTest, WorkerThreadsLogStartAndResultAndAlwaysCallBack) {
    std::atomic<int> callbacks{0};
    std::thread::id callbackThread;
    auto ok = ThreadUtility::RunMethodInThread([] {}, [&] {
        // The worker writes this id and the test reads it only after Join, so it needs no lock. It
        // must differ from the test's thread, since the callback runs on the worker and is not
        // posted back.
        callbackThread = std::this_thread::get_id();
        ++callbacks;
    }, "Work");
    ok.Join();
    // No name is passed here, so the log label is the calling function's name. GoogleTest places a
    // test's code in a function called TestBody, hence "[Thread / TestBody]" in the expected
    // lines.
    auto failing = ThreadUtility::RunMethodInThread([] { throw std::runtime_error("worker broke"); }, [&] { ++callbacks; });
    failing.Join();
    auto cancelled = ThreadUtility::RunMethodInThreadAsync(
        [] {
            std::promise<void> promise;
            // The future is ready at once and holds the cancellation as its exception. That has to
            // be logged as a cancelled task and not as an unexpected error, and the callback still
            // runs.
            promise.set_exception(std::make_exception_ptr(Engine::OperationCanceledException()));
            return promise.get_future();
        },
        [&] { ++callbacks; }, "Fetch");
    cancelled.Join();
    EXPECT_EQ(callbacks, 3);
    EXPECT_NE(callbackThread, std::this_thread::get_id());

    const auto messages = log.messages();
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.message);
    const std::vector<std::string> expected{
        "[Thread / Work] Started",
        "[Thread / Work] Result: Success",
        "[Thread / TestBody] Started",
        "Exception while executing thread:\nworker broke",
        "[Thread / TestBody] Result: Unexpected error",
        "[Thread / Fetch] Started",
        "[Thread / Fetch] Result: Async task cancelled.",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(ThreadUtility::RunMethodInThread(nullptr).Joinable());
    EXPECT_TRUE(log.Contains("Target method passed to the thread is null"));
}

TEST(ApplicationTest, PathsAreCachedForAnyThread) {
    Engine::ApplicationPaths paths;
    paths.SetPersistentDataPath("/tmp/restaurant/persistent");
    paths.SetBatchMode(true);
    Lumora::Host::Application::CacheRuntimeValues(paths);
    // The values are read on a second thread, where only what was cached beforehand is at hand.
    std::thread([] {
        EXPECT_EQ(Lumora::Host::Application::PersistentDataPath(), "/tmp/restaurant/persistent");
        EXPECT_TRUE(Lumora::Host::Application::IsBatchMode());
    }).join();
}

}  // namespace
