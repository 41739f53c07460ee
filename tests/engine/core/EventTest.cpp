/*
 * Checks the rules of the engine's events: call order, removal, lifetime of handlers and changes
 * made while an invocation runs. Handlers write letters to a string or raise a counter, so both
 * the number and the order of calls can be compared. A table of steps covers adding and removing
 * by identity, and separate tests cover subscriptions, snapshots, threads, one-shot hooks and
 * scene events.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Hooks.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

namespace {

using Engine::Event;

// Shared by the handlers of all table cases, so it has to be cleared before an event is invoked.
std::string journal;

// OnA writes the id as a capital and OnB as a small letter, so one character names both owner and
// method: 'B' is OnA of b.
struct Listener {
    char id;
    void OnA(int) { journal += static_cast<char>(std::toupper(id)); }
    void OnB(int) { journal += id; }
};

void FreeHandler(int) { journal += 'f'; }

// C# delegate rules: each step adds (+) or removes (-) a handler by identity;
// after all steps the event is invoked once and the call order is compared.
struct DelegateCase {
    const char* name;
    std::vector<std::string> steps;  // "+a.A", "-b.B", "+f", "-f"
    std::string expected;
    std::vector<bool> removed;  // result of each "-" step, in order
};

// Named in test listings by its case name, not its bytes.
void PrintTo(const DelegateCase& c, std::ostream* out) { *out << c.name; }

class DelegateRules : public ::testing::TestWithParam<DelegateCase> {};

// Plays the steps and then invokes once. In "+a.A", "+b.B", "+a.A", "-a.A" the removal takes the
// later a.A, which leaves "Ab"; taking the first match would leave "bA".
TEST_P(DelegateRules, FollowCSharpSemantics) {
    const DelegateCase& c = GetParam();
    Listener a{'a'};
    Listener b{'b'};
    Event<int> event;
    std::vector<bool> removed;
    for (const std::string& step : c.steps) {
        bool add = step[0] == '+';
        if (step == "+f") {
            event.Add(&FreeHandler);
            continue;
        }
        if (step == "-f") {
            removed.push_back(event.Remove(&FreeHandler));
            continue;
        }
        // A step here has the form sign, owner, dot, method, so positions 1 and 3 are read. The
        // two-character steps for the free function must be handled before this point, as they
        // have no position 3.
        Listener* who = step[1] == 'a' ? &a : &b;
        auto method = step[3] == 'A' ? &Listener::OnA : &Listener::OnB;
        if (add) event.Add(who, method);
        else removed.push_back(event.Remove(who, method));
    }
    journal.clear();
    event.Invoke(0);
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(removed, c.removed);
}

// The lambda makes the case name part of the test name, so names must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelegateRules,
    ::testing::Values(
        DelegateCase{"DuplicatesRunTwice", {"+a.A", "+a.A"}, "AA", {}},
        DelegateCase{"RemoveDropsTheLastMatch", {"+a.A", "+b.B", "+a.A", "-a.A"}, "Ab", {true}},
        DelegateCase{"RemoveMatchesOwnerAndMethod", {"+a.A", "+a.B", "-a.B"}, "A", {true}},
        DelegateCase{"RemoveOfAnotherOwnerIsANoOp", {"+a.A", "-b.A"}, "A", {false}},
        DelegateCase{"RemoveFromEmptyIsANoOp", {"-a.A"}, "", {false}},
        DelegateCase{"RemoveMoreThanAddedStopsAtEmpty", {"+a.A", "-a.A", "-a.A"}, "", {true, false}},
        DelegateCase{"FreeFunctionsByIdentity", {"+f", "+a.A", "+f", "-f"}, "fA", {true}},
        DelegateCase{"OrderIsAdditionOrder", {"+b.B", "+a.A", "+f", "+a.B"}, "bAfa", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventInvocation, RunsOverASnapshot) {
    Event<> event;
    std::string calls;
    Engine::Subscription first;
    Engine::Subscription added;
    // The first handler removes itself and adds a new handler: the second
    // still runs this time, the new one only next time.
    first = event.Subscribe([&] {
        calls += '1';
        // The handler ends its own subscription and goes on to read its captures, so the running
        // invocation has to keep the callable alive until it returns.
        first.Reset();
        added = event.Subscribe([&] { calls += 'N'; });
    });
    auto second = event.Subscribe([&] { calls += '2'; });
    event.Invoke();
    EXPECT_EQ(calls, "12");
    // Now the first handler is gone and the added one takes part, which appends "2N" to "12".
    event.Invoke();
    EXPECT_EQ(calls, "122N");
}

TEST(EventInvocation, MemberHandlerRemovingItselfDoesNotSkipTheNext) {
    struct Once {
        Event<>* event;
        int calls = 0;
        void Fire() {
            ++calls;
            // Removing from a list that is being walked would move b into the place of a, and the
            // walk would step past b. Both counts being 1 rules that out.
            event->Remove(this, &Once::Fire);
        }
    };
    Event<> event;
    Once a{&event};
    Once b{&event};
    event.Add(&a, &Once::Fire);
    event.Add(&b, &Once::Fire);
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(EventSubscription, EndsWithItsScopeAndMayOutliveTheEvent) {
    int calls = 0;
    Engine::Subscription outlives;
    {
        Event<int> event;
        {
            auto scoped = event.Subscribe([&](int v) { calls += v; });
            event.Invoke(1);
        }
        // The scoped subscription has ended, so this 10 reaches nobody and the sum stays at 1.
        event.Invoke(10);
        outlives = event.Subscribe([&](int v) { calls += v; });
        EXPECT_TRUE(outlives.Connected());
    }
    EXPECT_FALSE(outlives.Connected());
    outlives.Reset();  // harmless after the event is gone
    EXPECT_EQ(calls, 1);
}

TEST(EventSubscription, HandlerOfADestroyedComponentIsSkipped) {
    Engine::Testing::TestWorld world;
    struct Catcher : Engine::Component {
        int* hits;
        explicit Catcher(int* h) : hits(h) {}
        void OnPing() { ++*hits; }
    };
    int hits = 0;
    Event<> ping;
    auto& go = world.CreateGameObject("Catcher");
    ping.Add(&go.AddComponent<Catcher>(&hits), &Catcher::OnPing);
    ping.Invoke();
    world.Destroy(go);
    world.StepFrame();
    ping.Invoke();  // would call into freed memory
    EXPECT_EQ(hits, 1);
    // The handler of the destroyed component is not merely skipped but also dropped from the
    // event.
    EXPECT_TRUE(ping.Empty());
}

TEST(EventSnapshot, RunsTheHandlersOfItsMomentAndSkipsOnesWhoseOwnerIsGone) {
    Engine::Testing::TestWorld world;
    struct Catcher : Engine::Component {
        int* hits;
        explicit Catcher(int* h) : hits(h) {}
        void OnPing() { ++*hits; }
    };
    int early = 0, late = 0, owned = 0;
    Event<> ping;
    ping.Add([&] { ++early; });
    auto& go = world.CreateGameObject("Catcher");
    ping.Add(&go.AddComponent<Catcher>(&owned), &Catcher::OnPing);
    const auto snapshot = ping.Snapshot();
    ping.Add([&] { ++late; });
    // Neither the handler added after the snapshot nor this Clear changes what the snapshot runs.
    // Only the life of an owner is still checked at each call, so after the Destroy below early
    // rises to 2 while owned stays at 1.
    ping.Clear();
    snapshot();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(late, 0);
    world.Destroy(go);
    world.StepFrame();
    snapshot();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(owned, 1);
    Event<>().Snapshot()();  // an event that never had a handler
}

TEST(EventCopy, ACopyStartsEmpty) {
    Event<> original;
    int calls = 0;
    original.Add([&] { ++calls; });
    // Handlers belong to one event. Copying an object that holds an event therefore does not sign
    // its listeners up to the copy.
    Event<> copy = original;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(original.Count(), 1u);
}

TEST(SyncEventThreads, ConcurrentSubscribeAndInvokeAreSafe) {
    Engine::SyncEvent<> event;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto s = event.Subscribe([&] { ++calls; });
                event.Invoke();
            }
        });
    }
    for (auto& th : threads) th.join();
    // Each round invokes while its own subscription is alive, so 4 x 200 = 800 calls is the least
    // possible. Handlers of other threads may be reached as well, which rules out an exact count.
    EXPECT_GE(calls.load(), 800);
    EXPECT_TRUE(event.Empty());
}

TEST(InvokeOnceHook, ClearsBeforeInvokingSoTheHandlerMayReArm) {
    std::function<void()> hook;
    int calls = 0;
    hook = [&] {
        ++calls;
        // Assigning to the hook replaces the function that is running, so InvokeOnce has to move
        // it out first. Clearing the hook after the call instead would wipe the newly set handler.
        hook = [&] { calls += 10; };  // re-armed by the handler
    };
    Engine::InvokeOnce(hook);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(static_cast<bool>(hook));
    Engine::InvokeOnce(hook);
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(static_cast<bool>(hook));
    Engine::InvokeOnce(hook);  // empty: nothing
    EXPECT_EQ(calls, 11);
}

TEST(SceneEventCallbacks, WiredCallbacksStayWhenListenersAreRemoved) {
    Engine::SceneEvent<int> onClick;
    std::string calls;
    onClick.AddPersistent([&](int v) { calls += "w" + std::to_string(v); });
    auto listener = onClick.AddListener([&](int v) { calls += "l" + std::to_string(v); });
    onClick.Invoke(1);
    // Takes away what AddListener added and leaves what AddPersistent wired, so the second Invoke
    // adds only "w2".
    onClick.RemoveAllListeners();
    onClick.Invoke(2);
    EXPECT_EQ(calls, "w1l1w2");
}

TEST(SceneEventCallbacks, ACallbackWiredWhileInvokingRunsFromTheNextInvocationAndTheEventStaysUsable) {
    Engine::SceneEvent<int> onPass;
    std::string calls;
    bool wired = false;
    onPass.AddPersistent([&](int v) {
        calls += "a" + std::to_string(v);
        if (!wired) {
            wired = true;
            onPass.AddPersistent([&](int w) { calls += "b" + std::to_string(w); });
            onPass.Invoke(v + 10);  // nested: the new one still waits
        }
    });
    // Gives "a1", then the nested call gives "a11". The new callback is left out of both, because
    // the outer invocation is still running when the nested one starts.
    onPass.Invoke(1);
    EXPECT_EQ(calls, "a1a11");
    EXPECT_EQ(onPass.PersistentCount(), 2u);
    onPass.Invoke(2);
    EXPECT_EQ(calls, "a1a11a2b2");

    // A throwing callback reaches the caller and leaves the event as it was.
    Engine::SceneEvent<> onThrow;
    int runs = 0;
    onThrow.AddPersistent([&] {
        if (++runs == 1) {
            onThrow.AddPersistent([&] { runs += 100; });
            throw std::runtime_error("boom");
        }
    });
    // The first run counts 1, wires another callback and throws. The wiring survives, so the next
    // Invoke raises the count to 2 and then adds 100.
    EXPECT_THROW(onThrow.Invoke(), std::runtime_error);
    onThrow.Invoke();
    EXPECT_EQ(runs, 102);
}

}  // namespace
