/*
 * Pins down the order of a priority queue in which the lowest number leaves first and equal
 * numbers leave in order of arrival, then checks that its locked variant loses nothing under
 * concurrent use. An item acts as its own key, so it can be found, moved or removed by value while
 * queued. Most checks end by draining the queue, since the order of removal is what callers rely
 * on.
 */
#include "framework/modules/foundation/PriorityQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/modules/foundation/LockedPriorityQueue.h"

namespace {

using Lumora::Utility::LockedPriorityQueue;
using Lumora::Utility::PriorityQueue;

// Empties the caller's queue, which the Dequeue on an empty queue in the first test depends on.
std::vector<std::string> DrainPriorityQueue(PriorityQueue<std::string>& queue) {
    std::vector<std::string> order;
    while (!queue.Empty()) order.push_back(queue.Dequeue());
    return order;
}

TEST(PriorityQueueTest, LowestFirstEarliestAmongEquals) {
    PriorityQueue<std::string> queue;
    queue.Enqueue("b", 2.0f);
    queue.Enqueue("a", 2.0f);
    queue.Enqueue("c", 1.0f);
    queue.Enqueue("d", 2.0f);
    // "c" leads with 1, then "b", "a" and "d" share 2 and stay in order of arrival, not of the
    // alphabet. Items() shows this order without removing anything.
    EXPECT_EQ(queue.Items(), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(queue.First(), "c");
    EXPECT_EQ(DrainPriorityQueue(queue), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

TEST(PriorityQueueTest, QueuedItemsAreFoundMovedAndRemoved) {
    PriorityQueue<std::string> queue;
    for (const char* item : {"a", "b", "c"}) queue.Enqueue(item, 2.0f);
    EXPECT_TRUE(queue.UpdatePriority("c", 1.0f));
    EXPECT_EQ(queue.Priority("c"), 1.0f);
    // Back among equals, it keeps its first place in line.
    EXPECT_TRUE(queue.UpdatePriority("a", 3.0f));
    EXPECT_TRUE(queue.UpdatePriority("a", 2.0f));
    queue.Enqueue("b", 2.0f);  // again: only the priority changes
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_TRUE(queue.Remove("b"));
    EXPECT_FALSE(queue.Remove("b"));
    EXPECT_FALSE(queue.Contains("b"));
    EXPECT_FALSE(queue.UpdatePriority("z", 0.0f));
    EXPECT_EQ(queue.Priority("z"), std::nullopt);
    EXPECT_EQ(DrainPriorityQueue(queue), (std::vector<std::string>{"c", "a"}));
    queue.Enqueue("x", 0.0f);
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
}

TEST(LockedPriorityQueueTest, ThreadsEnqueueTogetherWithoutLosingItems) {
    LockedPriorityQueue<int> queue;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&queue, t] {
            // The ranges do not overlap: thread 2 adds 2000 to 2249. That makes 4 * 250 distinct
            // items, so a lower count would mean a lost one.
            for (int i = 0; i < 250; ++i) queue.Enqueue(t * 1000 + i, static_cast<float>(i));
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(queue.Count(), 1000);
    float last = -1.0f;
    // The loop tests whether an item is present, not its value, so the item 0 does not end it
    // early.
    while (auto item = queue.TryDequeue()) {
        // The remainder gives back the priority, as in 2017 % 1000 = 17. Order among equal
        // priorities depends on thread timing, so the check is just that priorities do not fall.
        const float priority = static_cast<float>(*item % 1000);
        EXPECT_GE(priority, last);
        last = priority;
    }
    EXPECT_EQ(queue.TryDequeue(), std::nullopt);
}

}  // namespace
