/*
 * Checks the containers behind the console on their own, without starting the framework: the list
 * that sheds old entries in chunks, the message list made from plain lines, the ring buffer and
 * the mapping of engine log types. The values added are running numbers, so the first and last
 * entries tell exactly what was dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/modules/tester_gui/output_panel/LimitedList.h"
#include "framework/modules/tester_gui/output_panel/MessageBuffer.h"
#include "framework/modules/tester_gui/output_panel/MessageList.h"

namespace {

using Lumora::TesterGUI::Output::ConsoleLogType;
using Lumora::TesterGUI::Output::LimitedList;
using Lumora::TesterGUI::Output::MessageList;

// The values added are 1 to adds, so expectedFirst is the number of removed items plus one.
struct SheddingCase {
    int capacity;
    int chunk;
    int adds;
    int expectedCount;
    int expectedFirst;  // the oldest value kept
};

// With 3000 and 100, add 3101 passes 3100 and removes 1 to 100, leaving 3001. Another 100 adds
// reach 3101 again, so 101 to 200 go and 201 is first.
TEST(ConsoleListsTest, AListShedsItsOldestChunkOnlyPastCapacityPlusChunk) {
    const std::vector<SheddingCase> cases = {
        {3000, 100, 3100, 3100, 1},  // at capacity + chunk nothing goes
        {3000, 100, 3101, 3001, 101},  // one more: the oldest 100 go
        {3000, 100, 3201, 3101 - 100, 201},
        {5, 0, 50, 50, 1},  // a chunk of 0 never removes
        {0, 10, 50, 50, 1},  // no capacity: unbounded
    };
    // The same rules hold for a list whose items were made ahead.
    for (const bool madeAhead : {false, true}) {
        for (const auto& c : cases) {
            LimitedList<int> list(c.capacity, c.chunk);
            // The spares hold -1, a value that is not among those added, so a spare showing up as
            // an item would fail the checks on the first and last entries.
            if (madeAhead) list.MakeSpares([](int& item) { item = -1; });
            int most = 0;
            for (int i = 1; i <= c.adds; ++i) {
                list.Add(i);
                // Taken after each add, so it shows that the list sheds within Add and not at some
                // later point.
                most = std::max(most, list.Count());
            }
            EXPECT_EQ(list.Count(), c.expectedCount) << c.capacity << "/" << c.chunk << " after " << c.adds;
            EXPECT_EQ(list[0], c.expectedFirst) << c.capacity << "/" << c.chunk;
            EXPECT_EQ(list[list.Count() - 1], c.adds);
            if (c.capacity > 0 && c.chunk > 0) {
                EXPECT_LE(most, c.capacity + c.chunk);
            }
        }
    }
}

TEST(ConsoleListsTest, ItemsMadeAheadHandOutTheirStorage) {
    LimitedList<std::string> list(4, 2);
    list.MakeSpares([](std::string& line) { line.reserve(200); });
    for (int i = 0; i < 6; ++i) {
        // Append returns a reference to the new item for the caller to fill. The reserved 200
        // characters must still be there, or writing a long line would allocate.
        std::string& line = list.Append();
        EXPECT_GE(line.capacity(), 200u) << i;
        line = "line " + std::to_string(i);
    }
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list[0], "line 0");
    EXPECT_EQ(list[5], "line 5");
}

TEST(ConsoleListsTest, AMessageListOfLinesIsUnboundedAndNumbersThemFromOne) {
    MessageList list(std::vector<std::string>{"first", "", "third"});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.capacity, 0);
    // An empty line stays a message of its own; skipping it would shift the number of the third.
    EXPECT_EQ(list[1].message, "");
    EXPECT_EQ(list[2].message, "third");
    EXPECT_EQ(list[2].sequenceNumber, 3);
    EXPECT_EQ(list[0].type, ConsoleLogType::Log);
    EXPECT_TRUE(list[0].stackTrace.empty());
}

// The numbers themselves are pinned, so reordering the console's enum fails here.
TEST(ConsoleListsTest, EngineLogTypesTakeTheConsolesCodes) {
    using Lumora::TesterGUI::Output::ConsoleMessage;
    EXPECT_EQ(static_cast<int>(ConsoleMessage::TypeOf(Engine::LogType::Error)), 0);
    EXPECT_EQ(static_cast<int>(ConsoleMessage::TypeOf(Engine::LogType::Assert)), 1);
    EXPECT_EQ(static_cast<int>(ConsoleMessage::TypeOf(Engine::LogType::Warning)), 2);
    EXPECT_EQ(static_cast<int>(ConsoleMessage::TypeOf(Engine::LogType::Log)), 3);
    EXPECT_EQ(static_cast<int>(ConsoleMessage::TypeOf(Engine::LogType::Exception)), 4);
    // The message ring is the shared ring buffer.
    Lumora::TesterGUI::Output::MessageBuffer ring(2);
    // With room for two, m3 pushes out m1. Index 0 is then the oldest entry left, m2, and -1
    // counts back from the end to the newest.
    for (int i = 1; i <= 3; ++i) ring.Add({"m" + std::to_string(i), {}, ConsoleLogType::Log, i});
    EXPECT_EQ(ring[0].message, "m2");
    EXPECT_EQ(ring[-1].sequenceNumber, 3);
}

}  // namespace
