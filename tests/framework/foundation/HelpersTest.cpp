/*
 * Checks the small building blocks the modules share: a counting semaphore, two object pools,
 * base-62 ids, sorting and picking helpers, a task queue, timing and the platform record. The
 * tests stand apart from one another. Those that need game objects or routines build a TestWorld
 * and move it on by stepping frames, since routines advance only then. Error paths are mostly read
 * from a LogCapture, which has to exist before the call it watches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TestWorld.h"
#include "framework/modules/engine_host/EngineHostService.h"
#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/ExtensionMethods.h"
#include "framework/modules/foundation/ObjectPool.h"
#include "framework/modules/foundation/Performance.h"
#include "framework/modules/foundation/Platform.h"
#include "framework/modules/foundation/Semaphore.h"
#include "framework/modules/foundation/SimpleGuid.h"
#include "framework/modules/foundation/TemplateObjectPool.h"
#include "framework/modules/foundation/Worker.h"
#include "SourceDir.h"

namespace {

using Lumora::Utility::SimpleGuid;

TEST(SemaphoreTest, ReleaseAtZeroIsReportedOnceAndChangesNothing) {
    Engine::Testing::LogCapture log;
    Lumora::Semaphore semaphore;
    int locked = 0;
    int unlocked = 0;
    // The returned subscriptions are kept in variables so that they last for the whole test.
    auto a = semaphore.Locked().Subscribe([&] { ++locked; });
    auto b = semaphore.Unlocked().Subscribe([&] { ++unlocked; });
    int reported = 0;
    auto c = Lumora::Exceptions::WouldThrow().Subscribe([&](const std::exception&) { ++reported; });
    // With throwing switched off, the exception is logged and announced to WouldThrow, and the
    // value stays at 0 rather than going to -1.
    semaphore.Release();
    EXPECT_EQ(semaphore.Value(), 0);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(log.Contains("Exception has not been thrown! Semaphore exception: Value is 0 when trying to release"));
    // Locked fires on the step from 0 to 1 only, so two raises count once. Unlocked waits for the
    // step from 1 to 0: after one release the value is 1 and nothing fires.
    semaphore.Raise();
    semaphore.Raise();
    semaphore.Release();
    EXPECT_EQ(locked, 1);
    // Also shows that the refused release at zero did not fire Unlocked.
    EXPECT_EQ(unlocked, 0);
    EXPECT_TRUE(semaphore.IsLocked());
    semaphore.Release();
    EXPECT_EQ(unlocked, 1);
}

TEST(ObjectPoolTest, CountsFollowTakingReturningAndTheInactiveLimit) {
    std::vector<std::string> events;
    int made = 0;
    // The factory hands out 1, 2, 3, so the numbers in the events name the elements.
    Lumora::ObjectPool<int> pool([&] { return ++made; }, [&](int& e) { events.push_back("destroy " + std::to_string(e)); },
                                 [&](int& e) { events.push_back("reset " + std::to_string(e)); });
    pool.MaximumInactiveElements = 2;
    const int a = pool.Get();
    const int b = pool.Get();
    const int c = pool.Get();
    struct Counts {
        int count, active, inactive;
    };
    auto counts = [&] { return Counts{pool.Count(), pool.Active(), pool.Inactive()}; };
    // Checks the three counters one by one, so a failure names both the counter and the step.
    auto expect = [&](Counts want, const char* step) {
        Counts got = counts();
        EXPECT_EQ(got.count, want.count) << step;
        EXPECT_EQ(got.active, want.active) << step;
        EXPECT_EQ(got.inactive, want.inactive) << step;
    };
    expect({3, 3, 0}, "three taken");
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);
    // Count stays at 3 although element 3 was destroyed, so it is not the sum of active and
    // inactive.
    expect({3, 0, 2}, "three returned, two kept");
    // Each returned element is reset first; the third then finds two already kept, the limit, and
    // is destroyed.
    EXPECT_EQ(events, (std::vector<std::string>{"reset 1", "reset 2", "reset 3", "destroy 3"}));
    pool.Release(c);  // not in use: nothing
    // The element returned last comes out first: 1 and 2 were kept, and 2 is handed out.
    EXPECT_EQ(pool.Get(), 2);
    expect({3, 1, 1}, "reused");
    pool.Clear();
    // Clearing drops the waiting element and sets Count to 0, but element 2 is still out and stays
    // active.
    expect({0, 1, 0}, "cleared");
    pool.Populate(2);
    // Populate adds two waiting elements; the one handed out before Clear is still counted as
    // active but not in Count.
    expect({2, 1, 2}, "populated");
}

TEST(ObjectPoolTest, ATemplateCopyDestroyedElsewhereIsReplaced) {
    Engine::Testing::TestWorld world;
    auto& prototype = world.CreateGameObject("Coin");
    prototype.transform().SetLocalScale({2, 2, 2});
    auto& parent = world.CreateGameObject("Coins");
    Lumora::TemplateObjectPool<> pool(world, &prototype, &parent.transform(), true);
    auto first = pool.Get();
    ASSERT_TRUE(first);
    // Copies are placed below the given parent and keep the prototype's own scale.
    EXPECT_EQ(first->transform().parent(), &parent.transform());
    EXPECT_EQ(first->transform().localScale().x, 2.0f);
    pool.Release(first);
    // The copy is destroyed through the world while it waits in the pool, so the pool is not told.
    // The next Get has to notice that and make a new one.
    world.Destroy(*first.Get());
    world.StepFrame();
    auto second = pool.Get();
    EXPECT_TRUE(second);
    EXPECT_EQ(pool.Count(), 1);  // the destroyed copy no longer counts
}

TEST(SimpleGuidTest, NextGuidCountsUpInBase62) {
    struct Case {
        std::string previous;
        int maxLength;
        std::string next;
    };
    // The digits run 0-9, then A-Z, then a-z, so 9 is followed by A and Z by a. A final z turns to
    // 0 and carries: "az" gives "b0". When all digits are z the text grows by one, "zz" to "000";
    // a maximum length of 0 sets no limit.
    const Case cases[] = {{"", 0, "0"}, {"0", 0, "1"}, {"09", 0, "0A"}, {"0Z", 0, "0a"}, {"0z", 0, "10"},
                          {"zz", 0, "000"}, {"zz", 3, "000"}, {"az", 2, "b0"}};
    for (const Case& c : cases) EXPECT_EQ(SimpleGuid::NextGuid(c.previous, c.maxLength), c.next) << c.previous;
    // The inner handler checks the message and throws again, so that the outer check still sees
    // the type.
    EXPECT_THROW(
        {
            try {
                SimpleGuid::NextGuid("zz", 2);
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(), "Unable to create next guid within provided length.");
                throw;
            }
        },
        std::length_error);
    // A previous id of another length is not continued: "7" has one digit instead of three, so
    // counting starts at "000".
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("7", 3), "000");
    EXPECT_EQ(SimpleGuid::NextGuidOfLength("007", 3), "008");
    EXPECT_EQ(SimpleGuid::FirstGuid(4), "0000");
    std::set<std::string> seen;
    // Ten characters out of 62 leave so many combinations that a repeat within 1000 ids would
    // point to a broken generator, not to chance.
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = SimpleGuid::NewGuid(10);
        ASSERT_EQ(guid.size(), 10u);
        EXPECT_EQ(guid.find_first_not_of(SimpleGuid::Chars), std::string::npos);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(ExtensionMethodsTest, TopologicalSortPutsDependenciesFirstAndReportsCycles) {
    const std::vector<std::string> items{"ads", "host", "logger", "assets"};
    auto deps = [](const std::string& item) -> std::vector<std::string> {
        if (item == "ads") return {"host", "assets"};
        if (item == "assets") return {"host"};
        if (item == "host") return {"logger"};
        return {};
    };
    auto name = [](const std::string& item) { return item; };
    // The items are visited in the given order, each after its dependencies. "ads" leads to "host"
    // and that to "logger", so the result starts with logger and host; "assets" follows, then
    // "ads" itself.
    EXPECT_EQ(Lumora::ExtensionMethods::TopologicalSort(items, deps, true, name),
              (std::vector<std::string>{"logger", "host", "assets", "ads"}));
    // Closes a ring: ads needs host, host needs logger, and logger needs ads.
    auto cyclic = [&](const std::string& item) -> std::vector<std::string> {
        if (item == "logger") return {"ads"};
        return deps(item);
    };
    try {
        Lumora::ExtensionMethods::TopologicalSort(items, cyclic, true, name);
        FAIL() << "no cycle reported";
    } catch (const std::invalid_argument& error) {
        // The visit starts at "ads" and comes back to it through logger, so that is the item
        // named.
        EXPECT_STREQ(error.what(), "Cyclic dependency found on item 'ads'");
    }
    // With the flag off a cycle is tolerated, and each item still appears in the result.
    EXPECT_EQ(Lumora::ExtensionMethods::TopologicalSort(items, cyclic, false, name).size(), 4u);
    // Shuffling keeps the elements and follows the seeded generator.
    Engine::Random random(7);
    std::array<int, 6> values{1, 2, 3, 4, 5, 6};
    Lumora::ExtensionMethods::Shuffle(values, random);
    // A copy is sorted, because values is still needed in its shuffled order.
    std::array<int, 6> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_NE(values, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_THROW(Lumora::ExtensionMethods::PickRandom(std::vector<int>{}, random), std::out_of_range);
    // The last digit is the key. Here the keys 1 to 5 all differ and everything stays; in the
    // second list 11 and 21 share the key of 1, and 13 that of 3, so the first of each key is
    // kept.
    EXPECT_EQ(Lumora::ExtensionMethods::DistinctBy(std::vector<int>{1, 12, 3, 14, 25}, [](int v) { return v % 10; }),
              (std::vector<int>{1, 12, 3, 14, 25}));
    EXPECT_EQ(Lumora::ExtensionMethods::DistinctBy(std::vector<int>{1, 11, 3, 21, 13}, [](int v) { return v % 10; }),
              (std::vector<int>{1, 3}));
}

struct Step : Lumora::Worker::Task {
    std::string name;
    explicit Step(std::string n) : name(std::move(n)) {}
    // Equality goes by name, so two separate objects called "A" count as the same task when the
    // queue is simplified.
    bool operator==(const Step& other) const { return name == other.name; }
    // The cast has no check, so a Step may only be queued beside other Steps. The relation has a
    // direction: "open" followed by "close" cancels out, "close" followed by "open" does not.
    bool CancelsOut(const Task& next) const override {
        const auto& other = static_cast<const Step&>(next);
        return (name == "open" && other.name == "close");
    }
};

TEST(WorkerTest, TheQueueIsSimplifiedAndTasksRunOneByOne) {
    Engine::Testing::TestWorld world;
    Lumora::Host::EngineHostService host(world);
    static_cast<Lumora::ICoreServiceBase&>(host).Initialize();
    Lumora::Worker::Worker<Step> worker([&](Engine::Routine r) { return host.StartRoutine(std::move(r)); });
    auto names = [&] {
        std::vector<std::string> list;
        for (const auto& task : worker.Tasks()) list.push_back(task->name);
        return list;
    };
    // While the worker is locked no task starts, so the queue can be looked at as it is
    // simplified.
    worker.Lock();
    auto a = std::make_shared<Step>("A");
    worker.RegisterTask(a);
    worker.RegisterTask(std::make_shared<Step>("B"));
    auto lastA = std::make_shared<Step>("A");
    worker.RegisterTask(lastA);
    // Queueing A, B and an equal A leaves a single A: the second A takes the place of the first
    // and of B between them. The object kept is the newer one.
    EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(worker.Tasks().Peek(), lastA);
    Engine::Testing::LogCapture log;
    // The very same object is refused with a message, unlike an equal one.
    EXPECT_FALSE(worker.RegisterTask(lastA));
    EXPECT_TRUE(log.Contains("Task already registered!"));
    worker.RegisterTask(std::make_shared<Step>("open"));
    worker.RegisterTask(std::make_shared<Step>("close"));
    auto c = std::make_shared<Step>("C");
    worker.RegisterTask(c);
    // "open" and "close" removed each other, so C comes right after A.
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "C"}));

    worker.Unlock();
    // Unlocking starts the first task at once, before a frame is stepped.
    EXPECT_EQ(worker.CurrentTask(), lastA);
    EXPECT_EQ(lastA->CurrentState(), Lumora::Worker::TaskState::Running);
    world.StepFrames(3);
    EXPECT_EQ(c->CurrentState(), Lumora::Worker::TaskState::Idle);  // waits for the first to finish
    // A task ends only when Success or Fail is called on it; the worker takes the next one during
    // the following frames.
    lastA->Success();
    world.StepFrames(2);
    EXPECT_EQ(worker.CurrentTask(), c);
    // A failed task ends like a successful one and does not block the worker.
    c->Fail();
    world.StepFrames(2);
    EXPECT_EQ(worker.CurrentTask(), nullptr);
    EXPECT_EQ(worker.Tasks().Count(), 0u);
}

// A worker that goes away mid-task leaves no routine behind that reaches it
// (run under the sanitizer build too).
TEST(WorkerTest, AWorkerDestroyedMidTaskLeavesNothingRunning) {
    Engine::Testing::TestWorld world;
    Lumora::Host::EngineHostService host(world);
    static_cast<Lumora::ICoreServiceBase&>(host).Initialize();
    auto starter = [&](Engine::Routine r) { return host.StartRoutine(std::move(r)); };
    // With a stopper the destroyed worker stops its routine at once. Without one the routine is
    // still listed as running and ends by itself at its next step.
    for (bool withStopper : {true, false}) {
        SCOPED_TRACE(withStopper ? "stopped" : "ends at its next step");
        auto task = std::make_shared<Step>("long");
        // Filled in by the starter below, so the routine can still be watched after the worker is
        // gone.
        Engine::RoutineHandle running;
        {
            Lumora::Worker::Worker<Step> worker(
                [&](Engine::Routine r) { return running = starter(std::move(r)); },
                withStopper ? Lumora::Worker::Worker<Step>::RoutineStopper(
                                  [&](const Engine::RoutineHandle& h) { host.StopRoutine(h); })
                            : Lumora::Worker::Worker<Step>::RoutineStopper());
            worker.RegisterTask(task);
            world.StepFrames(2);
            ASSERT_TRUE(running.IsRunning());
        }
        EXPECT_EQ(running.IsRunning(), !withStopper);
        // The step at which a leftover routine would reach for the destroyed worker.
        world.StepFrames(2);
        // The test shares ownership of the task, so finishing it is still possible without the
        // worker.
        task->Success();
        world.StepFrames(2);
        EXPECT_FALSE(running.IsRunning());
    }
}

TEST(PerformanceTest, AKeyNeverStartedIsIgnoredWithAMessage) {
    Engine::Testing::LogCapture log;
    Lumora::Diagnostics::Performance::EndExecution("never started");
    EXPECT_TRUE(log.Contains("Performance: The key \"never started\" not being currently measured. ignoring"));
    // Preset to a value no measurement gives, which shows that a failed query leaves the variable
    // alone.
    std::int64_t ticks = -1;
    EXPECT_FALSE(Lumora::Diagnostics::Performance::TryGetExecutionTimeTicks("never started", ticks));
    EXPECT_EQ(ticks, -1);
    EXPECT_TRUE(log.Contains("Performance: The key \"never started\" has not been measured"));
    Lumora::Diagnostics::Performance::StartExecution("load");
    Lumora::Diagnostics::Performance::EndExecution("load");
    // Only the start of the message is compared, because the time differs from run to run.
    EXPECT_TRUE(log.Contains("Performance: Execution of \"load\" took "));
    EXPECT_TRUE(Lumora::Diagnostics::Performance::TryGetExecutionTimeTicks("load", ticks));
    // Zero is allowed, since nothing happens between start and end.
    EXPECT_GE(ticks, 0);
}

TEST(PlatformTest, ThePackagedRecordNamesTheBuildPlatform) {
    // The data path must be set before the reload, which looks for the platform record below it.
    Lumora::Host::Application::SetDataPath(std::string(RESTAURANT_SOURCE_DIR) + "/data");
    Lumora::Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Lumora::Platform::Current(), Lumora::Platform::Linux);
    EXPECT_EQ(Lumora::Platform::CurrentPlatformName(), "Linux");
    EXPECT_EQ(Lumora::Platform::GetPlatformName(12), "Nintendo Switch");
    // A number without a platform gives "Unknown" rather than an error.
    EXPECT_EQ(Lumora::Platform::GetPlatformName(6), "Unknown");
    Lumora::Host::Application::SetDataPath("/nonexistent");
    Lumora::Platform::ReloadCurrentPlatformFile();
    // Without a record the platform is a value of its own, not the one read before.
    EXPECT_EQ(Lumora::Platform::Current(), Lumora::Platform::MissingPlatformFile);
}

}  // namespace
