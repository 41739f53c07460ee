/*
 * Checks coroutine tasks, completion sources, cancellation tokens, the worker thread and the
 * main-thread queue against each other. A coroutine that suspends on an unfinished task is not
 * resumed by whoever completes that task: its continuation is queued and run by a frame. The tests
 * that depend on this therefore start the work, complete it, and then step a TestWorld by hand
 * before looking at the outcome. An await on a task that has already finished goes straight on, so
 * some statuses are checked without a frame. Tests that need only a worker, plain threads or a
 * token source create no world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/MainThreadDispatcher.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/WorkerThread.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::CancellationTokenSource;
using Engine::Task;
using Engine::TaskCompletionSource;
using Engine::TaskStatus;
using Engine::Testing::TestWorld;

// An upper limit for waits on another thread. A passing run returns as soon as the thread has
// answered, so a large value costs nothing.
constexpr auto Generous = std::chrono::seconds(10);

// Runs in the caller up to the await, so it is already suspended on an unfinished input when the
// call returns. The thread id is taken after the await and so tells where the continuation ran;
// the pointer must stay valid until then.
Task<int> Doubled(Task<int> input, std::thread::id* resumedOn) {
    int v = co_await input;
    *resumedOn = std::this_thread::get_id();
    co_return v * 2;
}

TEST(Tasks, AwaitAcrossAWorkerThreadContinuesOnTheMainThread) {
    TestWorld world;
    Engine::WorkerThread worker("task-test");
    std::promise<void> produced;
    // The work waits until the await has suspended: a task already finished
    // when awaited would rightly continue at once, without a frame.
    std::promise<void> awaited;
    // A shared_future can be copied, so the job can hold it by value.
    std::shared_future<void> mayRun = awaited.get_future().share();
    Task<int> work = Engine::RunOn(worker, [&produced, mayRun] {
        mayRun.wait();
        produced.set_value();
        return 21;
    });
    std::thread::id resumedOn;
    Task<int> result = Doubled(work, &resumedOn);
    // Released only after Doubled has returned, that is, once it is suspended on the work.
    // Releasing it earlier would let the work finish first, and the await would then need no
    // frame.
    awaited.set_value();
    ASSERT_EQ(produced.get_future().wait_for(Generous), std::future_status::ready);
    // The worker may still be handing the continuation over: wait until it is
    // queued (bounded), then a frame runs it.
    auto deadline = std::chrono::steady_clock::now() + Generous;
    while (world.tasks().PendingCount() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(work.IsCompleted());
    EXPECT_FALSE(result.IsCompleted()) << "continuations wait for the frame";
    // The frame runs the queued continuation on this thread, which doubles 21 to 42 and records
    // this thread's id.
    world.StepFrame();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), 42);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Tasks, WaitingForAnIdleWorkerCoversTheJobsItsJobsPost) {
    Engine::WorkerThread worker("idle-test");
    std::vector<int> ran;  // written on the worker only, read after the wait
    // The jobs run in the order posted. Job 2 posts a further job while it is itself running, so
    // the queue gains work after the wait may have begun. The index is captured by value because
    // the loop moves on before the jobs run.
    for (int i = 0; i < 3; ++i)
        worker.Post([&, i] {
            ran.push_back(i);
            if (i == 2) worker.Post([&] { ran.push_back(3); });
        });
    // Returning after job 2 but before the job it posted would leave out the 3 and let this thread
    // read the vector while the worker writes it.
    worker.WaitUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    worker.WaitUntilIdle();  // idle already: returns at once
    std::promise<bool> refused;
    // Called from one of the worker's own jobs, the wait could never end, since that job keeps the
    // worker busy. It throws instead, and the promise carries the outcome back to the test thread.
    worker.Post([&] {
        try {
            worker.WaitUntilIdle();
            refused.set_value(false);
        } catch (const std::logic_error&) {
            refused.set_value(true);
        }
    });
    EXPECT_TRUE(refused.get_future().get()) << "the worker cannot wait for itself";
}

TEST(Tasks, ExceptionsAreRethrownAtTheAwaitAndCancellationEndsAsCancelled) {
    TestWorld world;
    TaskCompletionSource<int> failing;
    TaskCompletionSource<int> cancelled;
    // Captures nothing and takes its inputs as parameters, because parameters are copied into the
    // coroutine frame while captures stay in the lambda object. Handlers are tried in order, so
    // the cancellation type is named before the general one.
    auto observe = [](Task<int> t, std::string* what) -> Task<void> {
        try {
            (void)co_await t;
        } catch (const Engine::OperationCanceledException&) {
            *what = "cancelled";
        } catch (const std::exception& e) {
            *what = e.what();
        }
    };
    std::string a;
    std::string b;
    Task<void> ta = observe(failing.Task(), &a);
    Task<void> tb = observe(cancelled.Task(), &b);
    failing.SetException(std::make_exception_ptr(std::runtime_error("backend down")));
    cancelled.SetCanceled();
    // A source completes once. SetResult throws when it comes too late, where TrySetResult would
    // return false.
    EXPECT_THROW(failing.SetResult(1), std::logic_error);
    world.StepFrame();
    EXPECT_EQ(a, "backend down");
    EXPECT_EQ(b, "cancelled");
    EXPECT_EQ(failing.Task().Status(), TaskStatus::Faulted);
    // Reading the result of a faulted task rethrows the stored exception with its own type.
    EXPECT_THROW((void)failing.Task().Result(), std::runtime_error);

    // A coroutine that lets the cancellation escape ends as cancelled itself.
    auto passThrough = [](Task<int> t) -> Task<int> { co_return co_await t; };
    // The source is already cancelled, so the await throws at once and the status is final without
    // a frame.
    Task<int> passed = passThrough(cancelled.Task());
    EXPECT_EQ(passed.Status(), TaskStatus::Canceled);
    // Logs print statuses by name.
    EXPECT_STREQ(Engine::ToString(passed.Status()), "Canceled");
    EXPECT_STREQ(Engine::ToString(failing.Task().Status()), "Faulted");
    EXPECT_STREQ(Engine::ToString(TaskStatus::RanToCompletion), "RanToCompletion");
}

// Repeated fifty times because the outcome depends on timing. Both threads block on one shared
// future, so that a single set_value releases them as close together as possible.
TEST(Tasks, TwoThreadsSettingOneSourceExactlyOneWins) {
    for (int round = 0; round < 50; ++round) {
        TaskCompletionSource<int> tcs;
        std::atomic<int> wins{0};
        std::promise<void> go;
        std::shared_future<void> start = go.get_future().share();
        std::thread t1([&] {
            start.wait();
            if (tcs.TrySetResult(1)) ++wins;
        });
        std::thread t2([&] {
            start.wait();
            if (tcs.TrySetResult(2)) ++wins;
        });
        go.set_value();
        // Both attempts must be over before the count is read, and the threads must end before the
        // locals they refer to.
        t1.join();
        t2.join();
        EXPECT_EQ(wins.load(), 1);
        int value = tcs.Task().Result();
        EXPECT_TRUE(value == 1 || value == 2);
    }
}

TEST(Tasks, DelayRunsOnRealTimeAndACancelledDelayEndsAsCancelled) {
    TestWorld world;
    world.time().SetTimeScale(0.0f);  // real time ignores the scale
    CancellationTokenSource cts;
    Task<void> done = Engine::Delay(500);
    Task<void> stopped = Engine::Delay(500, cts.Token());
    // A delay of -1 never elapses by itself, so only its token can end it; other negative values
    // such as -2 are refused.
    Task<void> never = Engine::Delay(-1, cts.Token());
    // 29 frames of 1/60 s make about 483 ms, just short of the delay. The 30th reaches 500 ms.
    world.StepFrames(29);
    EXPECT_FALSE(done.IsCompleted());
    // Cancelled before the 30th frame, in which the delay would otherwise have elapsed.
    cts.Cancel();
    world.StepFrame();
    EXPECT_EQ(done.Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ(stopped.Status(), TaskStatus::Canceled);
    EXPECT_EQ(never.Status(), TaskStatus::Canceled);
    EXPECT_EQ(Engine::Delay(10, cts.Token()).Status(), TaskStatus::Canceled) << "already cancelled token";
    EXPECT_THROW(Engine::Delay(-2), std::invalid_argument);
}

// The body runs up to its first yield in frame 0, so it records frames 1 and 2. The third step
// shows that nothing more is added.
TEST(Tasks, YieldResumesInTheNextFrame) {
    TestWorld world;
    std::vector<std::int64_t> frames;
    auto body = [](TestWorld* w, std::vector<std::int64_t>* out) -> Task<void> {
        co_await Engine::Yield();
        out->push_back(w->time().frameCount());
        co_await Engine::Yield();
        out->push_back(w->time().frameCount());
    };
    Task<void> t = body(&world, &frames);
    world.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST(Tasks, WhenAnyReturnsTheFirstFinishedAndWhenAllKeepsOrderOrTheFirstFault) {
    TestWorld world;
    TaskCompletionSource<int> slow;
    TaskCompletionSource<int> fast;
    // The result of WhenAny is the finished task itself, not its value, hence the double Result()
    // below.
    Task<Task<int>> any = Engine::WhenAny(std::vector<Task<int>>{slow.Task(), fast.Task()});
    Task<std::vector<int>> all = Engine::WhenAll(std::vector<Task<int>>{slow.Task(), fast.Task()});
    fast.SetResult(2);
    world.StepFrame();
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result().Result(), 2);
    EXPECT_FALSE(all.IsCompleted());
    slow.SetResult(1);
    world.StepFrame();
    // Results follow the order of the input, not of completion: slow finished last but comes
    // first.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<void> ok;
    TaskCompletionSource<void> bad;
    TaskCompletionSource<void> off;
    Task<void> mixed = Engine::WhenAll({ok.Task(), off.Task(), bad.Task()});
    // The cancellation arrives before the fault and a success comes last, so the order of arrival
    // cannot be what makes the outcome Faulted.
    off.SetCanceled();
    bad.SetException(std::make_exception_ptr(std::runtime_error("one failed")));
    ok.SetResult();
    EXPECT_EQ(mixed.Status(), TaskStatus::Faulted) << "a fault wins over a cancellation";
    // With no tasks there is nothing to wait for, so WhenAll is complete at once, whereas WhenAny
    // has no first task to return and throws.
    EXPECT_EQ(Engine::WhenAll(std::vector<Task<void>>{}).Status(), TaskStatus::RanToCompletion);
    EXPECT_THROW(Engine::WhenAny(std::vector<Task<int>>{}), std::invalid_argument);
}

TEST(Tasks, ForgottenTasksLogTheirErrors) {
    TestWorld world;
    Engine::Testing::LogCapture log;
    TaskCompletionSource<void> tcs;
    auto failing = [](Task<void> t) -> Task<void> {
        co_await t;
        throw std::runtime_error("forgotten failure");
    };
    // Nobody holds or awaits this task any more. It throws only when the frame resumes it, and the
    // log is then the one place where the error can show.
    failing(tcs.Task()).Forget();
    tcs.SetResult();
    world.StepFrame();
    EXPECT_TRUE(log.Contains("forgotten failure"));
}

TEST(Tasks, ATaskStillWaitingWhenTheWorldEndsIsDestroyedWithIt) {
    // Lives as a local in the coroutine frame, so its destructor reports the moment that frame is
    // destroyed.
    struct Flag {
        bool* set;
        ~Flag() { *set = true; }
    };
    bool frameGone = false;
    // The source and the task handle outlive the world on purpose: the frame must go with the
    // world even though both still exist.
    TaskCompletionSource<int> never;
    Task<int> waiting;
    {
        TestWorld world;
        auto body = [](Task<int> t, bool* gone) -> Task<int> {
            Flag flag{gone};
            co_return co_await t;
        };
        waiting = body(never.Task(), &frameGone);
        world.StepFrame();
        EXPECT_FALSE(frameGone);
    }
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_TRUE(never.TrySetResult(1)) << "completing later reaches no dead frame";
}

// Each way of watching a task that never completes; none may keep the task
// alive once the last handle to it is gone.
TEST(Tasks, WatchersOfATaskThatNeverCompletesDoNotKeepItAlive) {
    struct Watch {
        const char* name;
        std::function<void(Task<int>)> start;
    };
    // Each entry starts one kind of watcher and drops what it returns. WhenAll also gets a
    // finished task, so it is left half complete.
    const Watch watches[] = {
        {"Forget", [](Task<int> t) { t.Forget(); }},
        {"WhenAny", [](Task<int> t) { (void)Engine::WhenAny(std::vector<Task<int>>{t}); }},
        {"WhenAll", [](Task<int> t) { (void)Engine::WhenAll(std::vector<Task<int>>{t, Engine::FromResult(1)}); }},
        {"ContinueWith", [](Task<int> t) { t.ContinueWith([](const Task<int>&) {}); }},
        {"awaited", [](Task<int> t) {
             auto body = [](Task<int> inner) -> Task<void> { (void)co_await inner; };
             body(t).Forget();
         }},
    };
    for (const Watch& w : watches) {
        SCOPED_TRACE(w.name);
        // Observes the shared state without owning it, so it expires exactly when the last owner
        // lets go.
        std::weak_ptr<Engine::Detail::TaskState<int>> state;
        {
            // Declared before the source and so destroyed after it: the source's handle goes
            // first, then whatever the world still holds.
            TestWorld world;
            TaskCompletionSource<int> never;
            state = never.Task().state();
            w.start(never.Task());
            world.StepFrame();
        }
        EXPECT_TRUE(state.expired());
    }
}

// The combinators hold what they were given until it completes: tasks that
// only they still refer to give their results, and continuations get their task.
TEST(Tasks, CombinatorsKeepTheTasksTheyWaitFor) {
    TestWorld world;
    auto later = [](int value) -> Task<int> {
        co_await Engine::Yield();
        co_return value;
    };
    // The vectors and the task handles in them are temporaries that die with these statements, so
    // from here on only the combinators refer to the inner tasks.
    Task<std::vector<int>> all = Engine::WhenAll(std::vector<Task<int>>{later(1), later(2)});
    Task<Task<int>> any = Engine::WhenAny(std::vector<Task<int>>{later(3)});
    std::vector<int> continued;
    std::thread::id continuedOn;
    later(4).ContinueWith([&](const Task<int>& t) {
        continued.push_back(t.Result());
        continuedOn = std::this_thread::get_id();
    });
    TaskCompletionSource<int> done;
    done.SetResult(5);
    // This task is already finished, yet its callback still waits for the frame, unlike an await.
    // It runs before the one for later(4), which has a yield to get through first; hence the order
    // 5, 4.
    done.Task().ContinueWith([&](const Task<int>& t) { continued.push_back(t.Result()); });
    EXPECT_TRUE(continued.empty()) << "continuations wait for the frame";
    world.StepFrames(2);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
    EXPECT_EQ(any.Result().Result(), 3);
    EXPECT_EQ(continued, (std::vector<int>{5, 4}));
    EXPECT_EQ(continuedOn, std::this_thread::get_id());
}

TEST(Cancellation, RegistrationsRunOnceAndDisposeRemovesThem) {
    CancellationTokenSource cts;
    int calls = 0;
    auto kept = cts.Token().Register([&] { ++calls; });
    {
        // The registration lasts as long as the returned object. Leaving the block removes it, so
        // the 100 is never added.
        auto dropped = cts.Token().Register([&] { calls += 100; });
    }
    cts.Cancel();
    // The second call finds the source already cancelled and runs nothing again, so the count
    // stays at 1. The late registration then makes it 11.
    cts.Cancel();
    EXPECT_EQ(calls, 1);
    auto late = cts.Token().Register([&] { calls += 10; });
    EXPECT_EQ(calls, 11) << "registering on a cancelled token runs at once";
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), Engine::OperationCanceledException);
    EXPECT_FALSE(Engine::CancellationToken::None().CanBeCanceled());
}

TEST(MainThreadQueue, ThrowingCallbackDoesNotDropTheOthers) {
    TestWorld world;
    Engine::Testing::LogCapture log;
    std::atomic<int> ran{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 25; ++i) world.mainThread().Post([&] { ++ran; });
        });
    // With the posters finished, the throwing callback is queued behind their 100 callbacks and
    // ahead of the last one, which must still run: 4 * 25 + 1 = 101.
    for (auto& p : posters) p.join();
    world.mainThread().Post([] { throw std::runtime_error("bad callback"); });
    world.mainThread().Post([&] {
        ++ran;
        EXPECT_TRUE(world.mainThread().IsMainThread());
    });
    world.StepFrame();
    EXPECT_EQ(ran.load(), 101);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "bad callback"), 1u);
    EXPECT_EQ(world.mainThread().PendingCount(), 0u);
}

}  // namespace
