/*
 * Checks the fixed-size ring buffer behind the output panel: how indexes map to slots before and
 * after wrapping, what Clear leaves behind, and which list operations throw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/modules/tester_gui/output_panel/buffers/Buffer.h"

using Lumora::TesterGUI::Output::Buffer;

TEST(BufferTest, BeforeWrappingCountsAddsAndMinusOneReadsTheLastSlot) {
    Buffer<int> buffer(4);
    buffer.Add(10);
    buffer.Add(20);
    EXPECT_EQ(buffer.Count(), 2);
    EXPECT_EQ(buffer[0], 10);
    EXPECT_EQ(buffer[1], 20);
    EXPECT_EQ(buffer[-1], 0);  // slot 3, still default
    EXPECT_EQ(buffer.LastAddedValue(), 20);
}

TEST(BufferTest, AfterWrappingIndexZeroIsTheOldestKeptAndMinusOneTheNewest) {
    Buffer<int> buffer(4);
    // Six adds into four slots overwrite 1 and 2, so index 0 is 3, and both -1 and 3 reach the
    // newest value, 6.
    for (int v = 1; v <= 6; ++v) buffer.Add(v);
    EXPECT_EQ(buffer.Count(), 4);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(buffer[-1], 6);
    EXPECT_EQ(buffer[3], 6);
    std::vector<int> seen(buffer.begin(), buffer.end());
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6}));
}

TEST(BufferTest, ClearKeepsTheSlotsButStartsCountingAgain) {
    Buffer<int> buffer(3);
    for (int v = 1; v <= 5; ++v) buffer.Add(v);
    buffer.Clear();
    EXPECT_EQ(buffer.Count(), 0);
    EXPECT_EQ(buffer.begin(), buffer.end());
    // Clear resets the count without wiping the slots, so the last added value can still be read.
    EXPECT_EQ(buffer.LastAddedValue(), 5);
    buffer.Add(9);
    EXPECT_EQ(buffer[0], 9);
}

TEST(BufferTest, TheListOperationsItDoesNotCarryOutFail) {
    Buffer<int> buffer(2);
    try {
        buffer.AddUntyped();
        FAIL() << "untyped Add should fail";
    } catch (const Lumora::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Please use a typed Add (this overload takes an object and is not implemented)");
    }
    EXPECT_THROW(buffer.Contains(1), Lumora::NotImplementedException);
    EXPECT_THROW(buffer.RemoveAt(0), Lumora::NotImplementedException);
}
