/*
 * Checks that Callback and InlineFunction behave as values whether a callable fits in their inner
 * buffer or not. The use count of a shared pointer shows how many captures are alive.
 */
#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace {

using Engine::Callback;
using Engine::InlineFunction;

// Callables kept inside and those too large for the buffer behave alike:
// copies are independent, moves leave the source empty, captured state is
// released exactly once.
template <std::size_t Padding>
struct CountingCall {
    // Serves twice: the number it points to counts calls, and its use count tells how many copies
    // of the callable exist.
    std::shared_ptr<int> calls;
    std::array<char, Padding> padding{};
    void operator()() const { ++*calls; }
};

template <class Call>
void ExpectValueSemantics() {
    auto calls = std::make_shared<int>(0);
    {
        Callback original = Call{calls};
        Callback copy = original;
        copy();
        original();
        EXPECT_EQ(*calls, 2);
        // One owner is the local pointer, the other two are original and copy.
        EXPECT_EQ(calls.use_count(), 3) << "the copy holds its own capture";

        Callback moved = std::move(original);
        EXPECT_FALSE(original);
        moved();
        EXPECT_EQ(*calls, 3);
        copy = moved;
        moved = nullptr;
        copy();
        EXPECT_EQ(*calls, 4);
        // The assignment released the capture copy held before and the null released the one in
        // moved, so only calls and copy remain.
        EXPECT_EQ(calls.use_count(), 2);
    }
    EXPECT_EQ(calls.use_count(), 1) << "every capture released";
}

TEST(InlineFunction, SmallAndLargeCallablesCopyMoveAndReleaseAlike) {
    // Keeps one test type on each side of 48 bytes, so that both ways of storage are really
    // exercised.
    static_assert(sizeof(CountingCall<8>) <= 48);
    static_assert(sizeof(CountingCall<200>) > 48);
    ExpectValueSemantics<CountingCall<8>>();
    ExpectValueSemantics<CountingCall<200>>();
}

TEST(InlineFunction, EmptySourcesGiveAnEmptyFunction) {
    std::function<void()> none;
    void (*nullFn)() = nullptr;
    // The wrapper has to look inside its source: storing an empty function as if it were a
    // callable would give a Callback that tests true and fails when called.
    EXPECT_FALSE(Callback(none));
    EXPECT_FALSE(Callback(nullFn));
    EXPECT_FALSE(Callback(nullptr));
    EXPECT_THROW(Callback()(), std::bad_function_call);

    int hit = 0;
    std::function<void()> some = [&hit] { ++hit; };
    Callback wrapped(some);
    ASSERT_TRUE(wrapped);
    wrapped();
    EXPECT_EQ(hit, 1);
}

TEST(InlineFunction, PassesArgumentsAndReturnsResults) {
    // The unique_ptr can't be copied, so it has to pass through as a reference. The sum is 40 + 1
    // + 1 = 42.
    InlineFunction<int(int, const std::unique_ptr<int>&)> add = [base = 40](int x, const std::unique_ptr<int>& y) {
        return base + x + *y;
    };
    EXPECT_EQ(add(1, std::make_unique<int>(1)), 42);
}

}  // namespace
